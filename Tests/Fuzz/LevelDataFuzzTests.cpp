// The game's level file parser under broken input: every case is either a level that keeps every
// documented limit (and reads back the same from its own text) or a refusal naming file and field.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Scenes/LevelData.h"
#include "Tests/Fuzz/FuzzRun.h"

namespace {

constexpr const char* FileName = "level_fuzz.json";

std::vector<std::string> Seeds() {
    return {Fuzz::SourceFile("Assets/Levels/level_001.json"), Fuzz::SourceFile("Assets/Levels/level_007.json"),
            Fuzz::SourceFile("Assets/Levels/level_015.json"),
            Fuzz::SourceFile("Tests/Integration/levels/merge_to_goal.json")};
}

// Inputs that once broke the parser.
std::vector<std::string> FixedCases() {
    const std::string deep = Fuzz::NestedLists(150000);
    return {
        // A deeply nested value where a number or a state belongs: its message once wrote the
        // value out recursively and overflowed the stack.
        R"({"columns": )" + deep + "}",
        R"({"columns": 5, "rows": 17, "mergeSlots": 3, "goals": [1], "cells": [{"x": 0, "z": 16, "state": )" + deep + "}]}",
    };
}

bool InRange(int v, int low, int high) { return v >= low && v <= high; }

std::string ProblemOf(const LevelData& level) {
    if (!InRange(level.columns, 1, LevelData::MaxColumns)) return "columns out of range";
    if (!InRange(level.rows, LevelData::MinRows, LevelData::MaxRows)) return "rows out of range";
    if (!InRange(level.mergeSlots, LevelData::MinMergeSlots, LevelData::MaxMergeSlots)) return "mergeSlots out of range";
    if (level.goals.empty() || level.goals.size() > size_t(LevelData::MaxGoals)) return "goal count out of range";
    for (int goal : level.goals)
        if (!InRange(goal, LevelData::MinValue, LevelData::MaxValue)) return "goal value out of range";
    if (level.cells.empty()) return "no cells";
    std::set<std::pair<int, int>> seen;
    for (const LevelCell& c : level.cells) {
        if (!InRange(c.x, 0, level.columns - 1) || !InRange(c.z, 0, LevelData::LastPlayedRow)) return "cell outside the board";
        if (!seen.insert({c.x, c.z}).second) return "two cells at one place";
        if (c.key && !InRange(*c.key, LevelData::MinValue, LevelData::MaxValue)) return "key value out of range";
    }
    if (level.tutorial)
        for (const GridPosition& p : *level.tutorial)
            if (const LevelCell* cell = level.CellAt(p.x, p.z); !cell || !cell->key) return "tutorial cell without a key";
    for (const GridPosition& p : level.solution)
        if (!InRange(p.x, 0, level.columns - 1) || !InRange(p.z, 0, LevelData::LastPlayedRow)) return "solution tap outside the board";
    if (!(level.tapGap >= 0.0)) return "negative tap gap";
    if (level.fileName != FileName) return "file name not kept";

    const std::string text = LevelDataToText(level);
    std::string error;
    const auto again = ParseLevelData(text, FileName, &error);
    if (!again) return "its own text is refused: " + error;
    if (LevelDataToText(*again) != text) return "its own text reads back differently";
    return "";
}

TEST(LevelDataFuzz, EveryMutantIsAValidLevelOrARefusalNamingFileAndField) {
    Fuzz::CaseOptions options;
    options.truncateUpTo = 800;  // level 1 and the small fixture: cut at every length
    std::vector<std::string> cases = Fuzz::MakeCases(Seeds(), options);
    for (std::string& fixed : FixedCases()) cases.push_back(std::move(fixed));
    int accepted = 0;
    Fuzz::ForEachCase("level file", cases, [&](const std::string& text) -> std::string {
        std::string error;
        const std::optional<LevelData> level = ParseLevelData(text, FileName, &error);
        if (level) {
            ++accepted;
            return ProblemOf(*level);
        }
        if (error.rfind(std::string(FileName) + ": \"", 0) != 0) return "refused without naming file and field: " + error;
        return "";
    });
    // The seeds and the mutants that only touch ignored fields or keep values in range.
    EXPECT_GT(accepted, 4);
}

}  // namespace
