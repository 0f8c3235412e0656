#pragma once
// Reading and writing level files (Assets/Levels/level_NNN.json) for the tools, through the
// game's own reader and writer (Scenes/LevelData): the tools add only their records.
//
//   std::string error;
//   auto level = LevelFile::Read(path, &error);     // nullopt: unreadable or refused, `error` says why
//   LevelFile::Write(path, *level);                 // one cell per line, stable order
//
// The tools' fields: "scores" (what LevelDifficulty holds) and "difficulty", a text label derived
// from the scores ("Easy", "Medium", "Hard", "Very hard") that the game may show.
#include <optional>
#include <string>
#include <string_view>

#include "Tools/LevelDesign.h"

namespace Strongbox {

class LevelFile {
public:
    static std::optional<LevelDesign> Parse(std::string_view text, std::string* error = nullptr,
                                            const std::string& fileName = "level");
    static std::optional<LevelDesign> Read(const std::string& path, std::string* error = nullptr);
    static std::string ToText(const LevelDesign& level);
    static bool Write(const std::string& path, const LevelDesign& level, std::string* error = nullptr);
    // "Assets/Levels/level_007.json" -> 7; 0 when the name does not follow the pattern.
    static int NumberOf(const std::string& path);
    static std::string NameFor(int number);  // 7 -> "level_007"
};

const char* DifficultyLabel(double lossRate);

}  // namespace Strongbox
