// Level files: what the parser takes, and what it refuses with a message naming file and field.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Scenes/LevelData.h"

namespace {

const std::string Valid =
    R"({"columns": 14, "rows": 17, "mergeSlots": 5, "goals": [3, 5],
        "cells": [{"x": 6, "z": 16, "state": "Key", "key": 3}, {"x": 5, "z": 15, "state": "Empty"},
                  {"x": 6, "z": 15, "state": "Key", "key": 1}, {"x": 7, "z": 15, "state": "Key", "key": 1},
                  {"x": 8, "z": 15, "state": "Key", "key": 10}],
        "tutorial": [[6, 16], [6, 15], [7, 15], [8, 15]], "solution": [[6, 16]], "tapGap": 1.5, "name": "Rings",
        "difficulty": {"playouts": 200, "lossRate": 0.4},
        "comment": "fields the game does not know are ignored"})";

// The valid file with one field replaced (or removed, for an empty value).
std::string With(const std::string& key, const std::string& value) {
    auto json = nlohmann::json::parse(Valid);
    if (value.empty())
        json.erase(key);
    else
        json[key] = nlohmann::json::parse(value);
    return json.dump();
}

}  // namespace

TEST(LevelFile, ValidFileGivesEveryFieldAndSurvivesARoundTrip) {
    std::string error;
    auto level = ParseLevelData(Valid, "level_001.json", &error);
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(level->columns, 14);
    EXPECT_EQ(level->mergeSlots, 5);
    EXPECT_EQ(level->goals, (std::vector<int>{3, 5}));
    ASSERT_EQ(level->cells.size(), 5u);
    EXPECT_EQ(level->cells[1].state, GridStates::Empty);
    EXPECT_FALSE(level->cells[1].key);
    EXPECT_EQ(level->cells[4].key, 10);
    ASSERT_TRUE(level->tutorial);
    EXPECT_EQ((*level->tutorial)[3], (GridPosition{8, 15}));
    EXPECT_EQ(level->name, "Rings");
    EXPECT_EQ(level->tapGap, 1.5);

    auto again = ParseLevelData(LevelDataToText(*level), "copy.json", &error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(LevelDataToText(*again), LevelDataToText(*level));
}

TEST(LevelFile, RefusesBrokenFilesNamingTheFileAndTheField) {
    const struct {
        std::string text;
        std::string field;
    } cases[] = {
        {"{\"columns\": 14,", "(file)"},
        {"[1, 2]", "(file)"},
        {With("columns", ""), "\"columns\" is missing"},
        {With("columns", "0"), "\"columns\" is 0"},
        {With("columns", "14.5"), "\"columns\" must be a whole number"},
        {With("rows", "16"), "\"rows\" is 16"},
        {With("mergeSlots", "8"), "\"mergeSlots\" is 8; it must be 1 to 7"},
        {With("mergeSlots", "\"5\""), "\"mergeSlots\" must be a whole number"},
        {With("goals", "[]"), "\"goals\""},
        {With("goals", "[1, 2, 3, 4, 5]"), "\"goals\""},
        {With("goals", "[3, 11]"), "\"goals[1]\" is 11"},
        {With("cells", ""), "\"cells\" is missing"},
        {With("cells", "[]"), "\"cells\" is empty"},
        {With("cells", R"([{"x": 14, "z": 1, "state": "Key"}])"), "\"cells[0].x\" is 14"},
        {With("cells", R"([{"x": 1, "z": 17, "state": "Key"}])"), "\"cells[0].z\" is 17"},
        {With("cells", R"([{"x": 1, "state": "Key"}])"), "\"cells[0].z\" is missing"},
        {With("cells", R"([{"x": 1, "z": 1, "state": "Wall"}])"), "\"cells[0].state\""},
        {With("cells", R"([{"x": 1, "z": 1, "state": "Key", "key": -1}])"), "\"cells[0].key\" is -1"},
        {With("cells", R"([{"x": 1, "z": 1, "state": "Key"}, {"x": 1, "z": 1, "state": "Clear"}])"),
         "\"cells[1]\" repeats the cell (1, 1)"},
        {With("tutorial", "[[6, 16], [6, 15], [7, 15]]"), "\"tutorial\""},
        {With("tutorial", "[[6, 16], [6, 15], [7, 15], [5, 15]]"), "\"tutorial[3]\" must name a cell that holds a key"},
        {With("solution", "[[6, 16, 1]]"), "\"solution[0]\""},
        {With("tapGap", "-1"), "\"tapGap\""},
        {With("name", "3"), "\"name\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(ParseLevelData(c.text, "level_007.json", &error));
        EXPECT_EQ(error.rfind("level_007.json: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
    }
}

TEST(LevelFile, MissingFileIsRefusedWithItsPath) {
    std::string error;
    EXPECT_FALSE(LoadLevelFile("/nonexistent/level_404.json", &error));
    EXPECT_NE(error.find("/nonexistent/level_404.json"), std::string::npos);
    EXPECT_EQ(LevelFileName(7), "Levels/level_007.json");
}
