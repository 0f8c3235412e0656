#pragma once
// A level file, as plain data, and its validating parser.
//
//   std::string error;
//   std::optional<LevelData> level = LoadLevelFile("Assets/Levels/level_001.json", &error);
//   if (!level) Log::Error("{}", error);   // names the file and the field
//
// Level n is Assets/Levels/level_NNN.json (LevelFileName(n) gives the path under the assets
// root). The file is one JSON object:
//
//   {
//     "columns": 14,            gridMaxX, 1 to 32
//     "rows": 17,               gridMaxY, 17 to 32 (rows 0..16 are played; 16 is the front row)
//     "mergeSlots": 5,          slots of the merge row in use, 1 to 7
//     "goals": [3, 5],          target values in goal order, 1 to 4 of them, each 0 to 10
//     "cells": [                the board; a cell not listed does not exist
//       {"x": 6, "z": 16, "state": "Key", "key": 3},   "key" (0 to 10): the key standing on it
//       {"x": 5, "z": 15, "state": "Empty"}            state: "None", "Key", "Clear", "Empty"
//     ],
//     optional:
//     "tutorial": [[x, z], [x, z], [x, z], [x, z]],   the four cells of the tutorial, in tap
//                                                     order; four cells that hold keys
//     "solution": [[x, z], ...],  a winning order of taps (for autoplay and the tools)
//     "tapGap": 2.5,              seconds between the solution's taps that let each settle
//                                 (0 to 60)
//     "name": "First steps",      a name for the level
//     "stage": "Walls",           the stage of the game the level belongs to
//     "tip": "Glass lets keys by" a line that teaches the level's new idea, shown once
//   }
//
// Cell (x, z) stands at world (x, 0, z). x must lie in 0..columns-1 and z in 0..16; two cells
// may not share coordinates. A file that is not valid JSON, lacks a field, or holds a value of
// the wrong type or out of range is refused with a message naming the file and the field.
// Fields not listed here are ignored by the game; the level tools keep their records there
// ("difficulty", "scores"), read from the `rest` of the parsers and written through the `extra`
// of LevelDataToText. This is the one reader and writer of level files: the game, the tools and
// the tests all go through it, so whatever the tools accept the game accepts.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Json/Json.h"
#include "Rules/LevelBoard.h"

struct LevelData : LevelBoard {
    // A level file is a few levels deep; anything deeper is refused before it is read (and copied).
    static constexpr int MaxNesting = 64;
    static constexpr int TutorialSteps = 4;
    // A gap beyond this between autoplay's taps is a broken file, not a slow move.
    static constexpr double MaxTapGap = 60.0;
    // Longer texts would not fit the screen they are shown on.
    static constexpr size_t MaxNameBytes = 80;
    static constexpr size_t MaxTipBytes = 240;

    std::string fileName;  // for messages
    std::optional<std::array<GridPosition, TutorialSteps>> tutorial;
    std::vector<GridPosition> solution;
    double tapGap = 0.0;  // 0: not recorded
    std::string name;
    std::string stage;
    std::string tip;
};

// Parses the text of a level file; `fileName` goes into the messages, and `rest` (optional) gets
// the fields the game does not read (an object).
std::optional<LevelData> ParseLevelData(std::string_view text, const std::string& fileName,
                                        std::string* error = nullptr, Engine::Json::Value* rest = nullptr);
// The same on a parsed document.
std::optional<LevelData> ParseLevelJson(const Engine::Json::Value& root, const std::string& fileName,
                                        std::string* error = nullptr, Engine::Json::Value* rest = nullptr);
// Reads and parses a level file by path.
std::optional<LevelData> LoadLevelFile(const std::string& path, std::string* error = nullptr,
                                       Engine::Json::Value* rest = nullptr);
// "Levels/level_NNN.json": the path of level n under the assets root.
std::string LevelFileName(int level);
// Text of a state as the files spell it, and back.
const char* GridStateName(GridStates state);
std::optional<GridStates> GridStateFromName(std::string_view name);
// The level as file text (the format above): one cell per line, sorted by row then column, so
// that diffs of level files stay readable. `extra` (an object) adds fields before "cells".
std::string LevelDataToText(const LevelData& level, const Engine::Json::Value& extra = {});
