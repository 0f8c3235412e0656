#pragma once
// Files the tests that run the game binary lay out in its assets and data folders: the smallest
// level that can be won, and writing a file into a folder that may not exist yet.
//
//   Tests::TempFolder folder;
//   Tests::WriteFile(folder / "assets/Levels/level_001.json", Tests::WinnableLevel);
#include <filesystem>
#include <fstream>
#include <string>

namespace Tests {

// Three keys of value 0 that merge into the 1 its lock asks for: three taps, 1 coin.
inline constexpr const char* WinnableLevel = R"({"columns": 14, "rows": 17, "mergeSlots": 3, "goals": [1],
 "cells": [{"x": 5, "z": 16, "state": "Key", "key": 0},
           {"x": 6, "z": 16, "state": "Key", "key": 0},
           {"x": 7, "z": 16, "state": "Key", "key": 0}],
 "solution": [[5, 16], [6, 16], [7, 16]]})";

// Writes `text` to `path`, making the folders on the way.
inline void WriteFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace Tests
