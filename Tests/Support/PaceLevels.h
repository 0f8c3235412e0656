#pragma once
// Levels for the tests that play at the pace people tap: every shipped level, small random
// levels of the kind the format allows, and what a player could tap on them.
//
//   for (const LevelData& level : ShippedLevels()) ...
//   std::mt19937 random(7);
//   LevelData level = RandomLevel(random);
//   for (GridPosition p : BoardKeys(run, level, true)) ...   // the keys a tap would take now
//
// STRONGBOX_SOAK_SCALE=N (SoakScale()) asks for N times as many runs; the default is 1.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "Scenes/LevelData.h"
#include "Scripts/Board/Grid.h"
#include "Scripts/Flow/TutorialController.h"
#include "Scripts/Gameplay/GoalSystem.h"
#include "Tests/Support/LevelRun.h"

namespace TestLevels {

inline int SoakScale() {
    const char* text = std::getenv("STRONGBOX_SOAK_SCALE");
    const int n = text ? std::atoi(text) : 1;
    return n >= 1 ? n : 1;
}

inline std::vector<LevelData> ShippedLevels() {
    std::vector<LevelData> levels;
    for (int n = 1;; ++n) {
        const std::string path = fmt::format("{}/Assets/{}", STRONGBOX_SOURCE_DIR, LevelFileName(n));
        if (!std::filesystem::exists(path)) break;
        std::string error;
        auto level = LoadLevelFile(path, &error);
        EXPECT_TRUE(level) << path << ": " << error;
        if (level) levels.push_back(std::move(*level));
    }
    return levels;
}

// A board key the player could take now: its cell takes taps (and, in the tutorial, it is the
// cell the hand points at).
inline bool Takeable(const Grid* cell) {
    return cell && cell->triggerKey && cell->clickActive && (!TutorialController::Instance || cell->tutorialActive);
}

inline std::vector<GridPosition> BoardKeys(LevelRun& run, const LevelData& level, bool takeableOnly) {
    std::vector<GridPosition> keys;
    for (const LevelCell& c : level.cells)
        if (const Grid* cell = run.Cell(c.x, c.z); cell && cell->triggerKey && (!takeableOnly || Takeable(cell)))
            keys.push_back({c.x, c.z});
    return keys;
}

// Every lock in play has a key on its way or has closed: the level is won from here on.
inline bool EveryLockClaimed(LevelRun& run) {
    for (const auto& goal : run.Goals().allGoal)
        if (goal && goal->active && !goal->checkFinishStart) return false;
    return true;
}

// A small level of the kind the format allows: a few columns and rows at the front, keys of
// low values (so that merges happen) with now and then the last value, goals that the keys can
// often make, and one to seven slots. No tutorial: one drawn at random may name a key that is
// still blocked at its step, and the hand would wait for that key for ever.
inline LevelData RandomLevel(std::mt19937& random) {
    auto upTo = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n + 1)); };
    LevelData level;
    level.fileName = "random";
    level.columns = 14;
    level.rows = LevelData::MinRows;
    level.mergeSlots = upTo(5) == 0 ? LevelData::MinMergeSlots + upTo(1) : 3 + upTo(LevelData::MaxMergeSlots - 3);
    const int width = 2 + upTo(5), depth = 2 + upTo(4), left = upTo(level.columns - width);
    const GridStates states[] = {GridStates::Key, GridStates::Key, GridStates::Key, GridStates::Key,
                                 GridStates::Empty, GridStates::Clear, GridStates::None};
    std::vector<int> values;
    for (int x = left; x < left + width; ++x)
        for (int z = LevelData::LastPlayedRow - depth + 1; z <= LevelData::LastPlayedRow; ++z) {
            if (upTo(11) == 0) continue;
            LevelCell cell{x, z, states[upTo(std::size(states) - 1)], std::nullopt};
            if (cell.state == GridStates::Key && upTo(4) != 0) {
                cell.key = upTo(9) == 0 ? LevelData::MaxValue : upTo(3);
                values.push_back(*cell.key);
            }
            level.cells.push_back(cell);
        }
    if (level.cells.empty()) level.cells.push_back({left, LevelData::LastPlayedRow, GridStates::Key, 0});
    for (int g = 1 + upTo(LevelData::MaxGoals - 1); g > 0; --g)
        level.goals.push_back(values.empty() || upTo(4) == 0 ? upTo(LevelData::MaxValue)
                                                             : std::min(LevelData::MaxValue, values[upTo(values.size() - 1)] + upTo(2)));
    return level;
}

}  // namespace TestLevels
