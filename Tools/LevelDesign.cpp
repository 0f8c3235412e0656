/*
 * Finds cells of a level and checks the level against the limits of the tools, without changing
 * it. The check gathers its faults as lines of text rather than stopping at the first, so one call
 * can report several. Cells lie in a plain list in no required order, so a lookup by position
 * walks that list.
 */
#include "Tools/LevelDesign.h"

#include <fmt/format.h>

#include <set>
#include <utility>

namespace Strongbox {

// Returns the first match, so a second cell at the same place stays hidden; Problems() reports
// such pairs. The pointer leads into `cells` and must not be kept across a change of that list.
const DesignCell* LevelDesign::CellAt(int x, int z) const {
    for (const DesignCell& cell : cells)
        if (cell.x == x && cell.z == z) return &cell;
    return nullptr;
}

int LevelDesign::KeyCount() const {
    int count = 0;
    for (const DesignCell& cell : cells)
        if (cell.key != NoKey) ++count;
    return count;
}

std::vector<std::string> LevelDesign::Problems() const {
    std::vector<std::string> problems;
    if (columns < 1 || columns > MaxColumns)
        problems.push_back(fmt::format("columns {} is outside 1..{}", columns, MaxColumns));
    if (rows < MinRows || rows > MaxRows) problems.push_back(fmt::format("rows {} is outside {}..{}", rows, MinRows, MaxRows));
    if (mergeSlots < MinMergeSlots || mergeSlots > MaxMergeSlots)
        problems.push_back(fmt::format("mergeSlots {} is outside {}..{}", mergeSlots, MinMergeSlots, MaxMergeSlots));
    if (goals.size() < size_t(MinGoals) || goals.size() > size_t(MaxGoals))
        problems.push_back(fmt::format("{} goals; a level has {} to {}", goals.size(), MinGoals, MaxGoals));
    for (int goal : goals)
        if (goal < 0 || goal > MaxKeyValue) problems.push_back(fmt::format("goal value {} is outside 0..{}", goal, MaxKeyValue));

    std::set<std::pair<int, int>> seen;
    for (const DesignCell& cell : cells) {
        // The flood never looks past the front row, so a cell behind it could never be reached.
        if (cell.x < 0 || cell.x >= columns || cell.z < 0 || cell.z > FrontRow)
            problems.push_back(fmt::format("cell ({}, {}) is outside columns 0..{} and rows 0..{}", cell.x, cell.z,
                                           columns - 1, FrontRow));
        // insert() gives second == false when the pair is already in the set, so a cell listed
        // three times is reported twice.
        if (!seen.insert({cell.x, cell.z}).second) problems.push_back(fmt::format("cell ({}, {}) is listed twice", cell.x, cell.z));
        // NoKey is -1 and means a bare cell, so it is let through first; -2 or 11 is reported.
        if (cell.key != NoKey && (cell.key < 0 || cell.key > MaxKeyValue))
            problems.push_back(fmt::format("key value {} at ({}, {}) is outside 0..{}", cell.key, cell.x, cell.z, MaxKeyValue));
        if (cell.key != NoKey && cell.state != DesignCellState::Key)
            problems.push_back(fmt::format("key at ({}, {}) stands on a cell that is not Key floor", cell.x, cell.z));
    }
    if (KeyCount() > MaxBoardKeys) problems.push_back(fmt::format("{} keys; the tools handle at most {}", KeyCount(), MaxBoardKeys));
    std::set<std::pair<int, int>> tutorialCells;
    for (const LevelTap& tap : tutorial) {
        const DesignCell* cell = CellAt(tap.x, tap.z);
        if (!cell || cell->key == NoKey) problems.push_back(fmt::format("tutorial cell ({}, {}) holds no key", tap.x, tap.z));
        // Its key leaves at the first tap, so the tutorial could never go on (the game refuses it).
        if (!tutorialCells.insert({tap.x, tap.z}).second)
            problems.push_back(fmt::format("tutorial cell ({}, {}) is named twice", tap.x, tap.z));
    }
    // A level without a tutorial passes; one with three or five cells does not.
    if (!tutorial.empty() && tutorial.size() != 4) problems.push_back("the tutorial names exactly four cells");
    return problems;
}

}  // namespace Strongbox
