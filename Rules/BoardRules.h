#pragma once
// The board's rules on any board that can say what stands where: which keys start free, which
// keys a tap frees, and which cells a key may walk over. The game's registry asks them on its
// live cells, the scene builder on the level file's cells and the level model on its states.
//
//   struct MyBoard {                      // what a board must answer
//       int Columns() const; int Rows() const;
//       std::optional<BoardCell> Cell(int x, int z) const;   // nullopt: no cell there
//   };
//   bool free = BoardRules::StartsFree(board, x, z);
//   if (BoardRules::FloodMeets(cell) == BoardRules::FloodStep::Wake) wake(key);
//
// Row 16 is the front row next to the merge row; higher z lies towards it.
#include <optional>

#include "Rules/GridStates.h"

// One cell as the rules see it: its fixed kind, and whether a key stands on it now.
struct BoardCell {
    GridStates kind = GridStates::None;
    bool holdsKey = false;
};

namespace BoardRules {

constexpr int FrontRow = 16;

// Ahead of a key, a cell blocks it while a key stands on floor, or while an Empty cell is bare.
constexpr bool BlocksAhead(BoardCell cell) {
    return cell.holdsKey ? cell.kind == GridStates::Key : cell.kind == GridStates::Empty;
}

// Keys walk only over emptied Key floor.
constexpr bool IsWalkable(BoardCell cell) { return cell.kind == GridStates::Key && !cell.holdsKey; }

// The start-up test: the farthest existing cell ahead in the key's column decides; missing
// cells change nothing.
template <class Board>
bool StartsFree(const Board& board, int x, int z) {
    bool free = true;
    for (int ahead = z + 1; ahead < board.Rows(); ++ahead)
        if (const std::optional<BoardCell> cell = board.Cell(x, ahead)) free = !BlocksAhead(*cell);
    return free;
}

// The flood after a tap frees every key bordering the bare Key floor connected to the tapped
// cell (the tapped cell counts as floor). What the flood does on meeting a cell:
enum class FloodStep { Stop, Wake, Pass };

// The flood never leaves the board's columns nor enters the rows beyond the front row,
// whatever the size of the board.
constexpr bool FloodMayLook(int x, int z, int columns) { return x >= 0 && z >= 0 && x < columns && z <= FrontRow; }

// A key's cell wakes its key and stops the flood; bare Key floor lets it pass; None, Clear and
// Empty cells stop it.
constexpr FloodStep FloodMeets(BoardCell cell) {
    if (cell.holdsKey) return FloodStep::Wake;
    return cell.kind == GridStates::Key ? FloodStep::Pass : FloodStep::Stop;
}

}  // namespace BoardRules
