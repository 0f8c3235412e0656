#pragma once
// One level as the level files hold it: the board array size, the cells with their kinds and
// keys, the merge-row size and the goal values; plus what the level tools record about it (a
// shortest winning tap sequence, the difficulty scores, the tutorial cells).
//
//   std::string error;
//   std::optional<LevelDesign> level = LevelFile::Read("Assets/Levels/level_004.json", &error);
//   const DesignCell* cell = level->CellAt(6, 16);
//
// The same record is what the ASCII maps of Tools/levels-src/ turn into (LevelAscii).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Strongbox {

// The kind of a board cell; the same numbers as the game's cell kinds.
enum class DesignCellState : int { None = 0, Key = 1, Clear = 2, Empty = 3 };

constexpr int NoKey = -1;
constexpr int MaxKeyValue = 10;        // the palette's last entry
constexpr int FrontRow = 16;           // the board row next to the merge row
constexpr int MinRows = FrontRow + 1;  // the board array has at least rows 0..16
constexpr int MinMergeSlots = 1;
constexpr int MaxMergeSlots = 7;
constexpr int MinGoals = 2;
constexpr int MaxGoals = 4;
constexpr int MaxBoardKeys = 64;  // the solver keeps the board's keys in one 64-bit set
constexpr int MaxColumns = 32;
constexpr int MaxRows = 32;  // as the game's loader: the tools lay out columns x rows cells

struct DesignCell {
    int x = 0;
    int z = 0;
    DesignCellState state = DesignCellState::Key;
    int key = NoKey;  // value of the key standing on the cell, or NoKey
};

struct LevelTap {
    int x = 0;
    int z = 0;
    bool operator==(const LevelTap&) const = default;
};

// What the level tools measured; recorded in the level file so that `levels verify` can check
// that the file still says what the level is.
struct LevelDifficulty {
    int playouts = 0;       // random legal tap orders played
    uint64_t seed = 0;      // seed of those orders
    int losses = 0;         // how many of them lost
    double lossRate = 0.0;  // losses / playouts: the difficulty score
    int firstTaps = 0;      // keys tappable at the start
    int doomedFirstTaps = 0;  // of those, the ones after which no win is reachable
    int decisions = 0;      // states along the solution where some tap dooms the level
    int solutionLength = 0;
    bool operator==(const LevelDifficulty&) const = default;
};

struct LevelDesign {
    std::string name;
    int columns = 14;
    int rows = MinRows;
    int mergeSlots = 5;
    std::vector<int> goals;  // target values in goal order
    std::vector<DesignCell> cells;
    std::vector<LevelTap> solution;  // a shortest winning tap sequence (recorded)
    std::vector<LevelTap> tutorial;  // level 1: the four cells the hand points at, in order
    std::optional<LevelDifficulty> difficulty;
    double tapGap = 0.0;  // seconds between solution taps that let every move settle (recorded)

    const DesignCell* CellAt(int x, int z) const;
    int KeyCount() const;
    // Empty when the level is playable by the rules the tools model; otherwise what is wrong.
    std::vector<std::string> Problems() const;
};

}  // namespace Strongbox
