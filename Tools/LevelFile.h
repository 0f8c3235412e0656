#pragma once
// Reading and writing level files (Assets/Levels/level_NNN.json).
//
//   std::string error;
//   auto level = LevelFile::Read(path, &error);     // nullopt: unreadable, `error` says why
//   LevelFile::Write(path, *level);                 // one cell per line, stable order
//
// Unknown fields are ignored; the fields the tools add are optional: "name", "solution",
// "tutorial", "tapGap", "scores" (what LevelDifficulty holds) and "difficulty", a text label
// derived from the scores ("Easy", "Medium", "Hard", "Very hard") that the game may show.
#include <optional>
#include <string>
#include <string_view>

#include "Tools/LevelDesign.h"

namespace Strongbox {

class LevelFile {
public:
    static std::optional<LevelDesign> Parse(std::string_view text, std::string* error = nullptr);
    static std::optional<LevelDesign> Read(const std::string& path, std::string* error = nullptr);
    // Cells sorted by row, then column; each on its own line so that diffs stay readable.
    static std::string ToText(const LevelDesign& level);
    static bool Write(const std::string& path, const LevelDesign& level, std::string* error = nullptr);
    // "Assets/Levels/level_007.json" -> 7; 0 when the name does not follow the pattern.
    static int NumberOf(const std::string& path);
    static std::string NameFor(int number);  // 7 -> "level_007"
};

const char* ToString(DesignCellState state);
const char* DifficultyLabel(double lossRate);
std::optional<DesignCellState> DesignCellStateFromString(std::string_view text);

}  // namespace Strongbox
