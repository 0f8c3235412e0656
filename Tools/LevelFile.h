#pragma once
// Reading and writing level files (Assets/Levels/level_NNN.json).
//
//   std::string error;
//   auto level = LevelFile::Read(path, &error);     // nullopt: unreadable, `error` says why
//   LevelFile::Write(path, *level);                 // one cell per line, stable order
//
// Unknown fields are ignored; the fields the tools add ("solution", "difficulty", "tutorial",
// "tapGap", "name") are optional.
#include <optional>
#include <string>
#include <string_view>

#include "Tools/LevelData.h"

namespace Strongbox {

class LevelFile {
public:
    static std::optional<LevelData> Parse(std::string_view text, std::string* error = nullptr);
    static std::optional<LevelData> Read(const std::string& path, std::string* error = nullptr);
    // Cells sorted by row, then column; each on its own line so that diffs stay readable.
    static std::string ToText(const LevelData& level);
    static bool Write(const std::string& path, const LevelData& level, std::string* error = nullptr);
    // "Assets/Levels/level_007.json" -> 7; 0 when the name does not follow the pattern.
    static int NumberOf(const std::string& path);
    static std::string NameFor(int number);  // 7 -> "level_007"
};

const char* ToString(LevelCellState state);
std::optional<LevelCellState> LevelCellStateFromString(std::string_view text);

}  // namespace Strongbox
