/*
 * Answers questions about a level's starting layout by scanning its cell list, and adapts that
 * list to the board interface BoardRules expects.
 */
#include "Rules/LevelBoard.h"

// With duplicate coordinates the first cell wins. The pointer refers into cells, so do not keep it
// across changes to them.
const LevelCell* LevelBoard::CellAt(int x, int z) const {
    for (const LevelCell& c : cells)
        if (c.x == x && c.z == z) return &c;
    return nullptr;
}

int LevelBoard::KeyCount() const {
    int count = 0;
    for (const LevelCell& c : cells) count += c.key ? 1 : 0;
    return count;
}

namespace {
// The level's cells as the rules read a board: every key still on its cell.
struct StartBoard {
    const LevelBoard& level;
    int Columns() const { return level.columns; }
    int Rows() const { return level.rows; }
    std::optional<BoardCell> Cell(int x, int z) const {
        const LevelCell* cell = level.CellAt(x, z);
        // A missing cell becomes nullopt, which the rule skips instead of treating as a blocker.
        return cell ? std::optional<BoardCell>(BoardCell{cell->state, cell->key.has_value()}) : std::nullopt;
    }
};
}  // namespace

bool LevelBoard::StartsFree(int x, int z) const { return BoardRules::StartsFree(StartBoard{*this}, x, z); }
