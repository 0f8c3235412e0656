#pragma once
// A level's board as the rules see it: the cells with their kinds, the keys standing on them,
// the merge row's size and the goals' values. The level file's record (Scenes/LevelData) is this
// plus what only the game and the tools read (tutorial, solution, names).
//
//   LevelBoard board;
//   board.columns = 14;
//   board.goals = {2, 3};
//   board.cells.push_back({6, 16, GridStates::Key, 2});   // a key of value 2 in the front row
//   if (const LevelCell* cell = board.CellAt(6, 16); cell && cell->key) use(*cell->key);
#include <optional>
#include <vector>

#include "Rules/BoardRules.h"
#include "Rules/GridPosition.h"
#include "Rules/GridStates.h"
#include "Rules/RowRules.h"

struct LevelCell {
    int x = 0;
    int z = 0;
    GridStates state = GridStates::Key;
    std::optional<int> key;  // the value of the key standing on the cell
};

struct LevelBoard {
    static constexpr int MaxColumns = 32;
    static constexpr int MinRows = 17;
    static constexpr int MaxRows = 32;
    static constexpr int MinMergeSlots = 1;
    static constexpr int MaxMergeSlots = 7;
    static constexpr int MaxGoals = 4;
    static constexpr int MinValue = 0;
    static constexpr int MaxValue = RowRules::LastValue;  // the palette's last entry: keys of this value do not merge
    static constexpr int LastPlayedRow = BoardRules::FrontRow;  // the front row, next to the merge row

    int columns = 0;
    int rows = MinRows;
    int mergeSlots = MinMergeSlots;
    std::vector<int> goals;
    std::vector<LevelCell> cells;

    const LevelCell* CellAt(int x, int z) const;
    int KeyCount() const;
    // The start-up test on the level's own cells: does the key on (x, z) start free?
    bool StartsFree(int x, int z) const;
};

namespace Strongbox {

constexpr int MaxKeyValue = LevelBoard::MaxValue;
constexpr int FrontRow = LevelBoard::LastPlayedRow;
constexpr int MinRows = LevelBoard::MinRows;
constexpr int MinMergeSlots = LevelBoard::MinMergeSlots;
constexpr int MaxMergeSlots = LevelBoard::MaxMergeSlots;
constexpr int MaxGoals = LevelBoard::MaxGoals;
constexpr int MaxColumns = LevelBoard::MaxColumns;
constexpr int MaxRows = LevelBoard::MaxRows;
constexpr int MaxBoardKeys = 64;  // the solver keeps the board's keys in one 64-bit set

}  // namespace Strongbox
