#include "Tools/LevelDesign.h"

#include <fmt/format.h>

#include <set>
#include <utility>

namespace Strongbox {

std::vector<std::string> LevelDesign::Problems() const {
    // Everything the game's reader checks, by writing the level out and reading it back: what
    // the tools pass, the game loads.
    std::vector<std::string> problems;
    std::string error;
    if (!ParseLevelData(LevelDataToText(*this), fileName.empty() ? "level" : fileName, &error)) problems.push_back(error);
    if (goals.size() < size_t(MinGoals))
        problems.push_back(fmt::format("{} goals; a level has {} to {}", goals.size(), MinGoals, MaxGoals));
    for (const LevelCell& cell : cells)
        if (cell.key && cell.state != GridStates::Key)
            problems.push_back(fmt::format("key at ({}, {}) stands on a cell that is not Key floor", cell.x, cell.z));
    if (KeyCount() > MaxBoardKeys) problems.push_back(fmt::format("{} keys; the tools handle at most {}", KeyCount(), MaxBoardKeys));
    return problems;
}

}  // namespace Strongbox
