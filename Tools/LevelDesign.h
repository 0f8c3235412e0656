#pragma once
// One level as the level tools see it: the game's level record (Scenes/LevelData, the one
// reader and writer of level files) plus what the tools measure and record about it, the
// difficulty scores.
//
//   std::string error;
//   std::optional<LevelDesign> level = LevelFile::Read("Assets/Levels/level_004.json", &error);
//   const LevelCell* cell = level->CellAt(6, 16);
//   if (cell && cell->key) use(*cell->key);
//
// The same record is what the ASCII maps of Tools/levels-src/ turn into (LevelAscii).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Scenes/LevelData.h"

namespace Strongbox {

constexpr int MinGoals = 2;  // a designed level opens at least two locks
constexpr int DefaultColumns = 14;  // the merge row is centred on x = 6.5

using LevelTap = GridPosition;
constexpr int NoKey = -1;  // a sketch's fill value that leaves its cell bare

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
    // Boards too large to search whole: proven by the recorded solution, with the doomed first
    // taps and decisions counted by bounded searches (lower bounds).
    bool exhaustive = true;
    int botRuns = 0;  // games each bot played
    int greedyWins = 0;
    int cautiousWins = 0;
    int lookAheadWins = 0;
    int playerGames = 0;  // first tries of the player model (LevelPlayer)
    int playerWins = 0;
    // The predicted share of first tries lost: the difficulty the curve uses on the large boards.
    double FirstTryLoss() const { return playerGames > 0 ? 1.0 - double(playerWins) / playerGames : 0.0; }
    // The share of the bots' games lost: the difficulty the curve uses on the large boards.
    double BotLoss() const {
        return botRuns > 0 ? 1.0 - double(greedyWins + cautiousWins + lookAheadWins) / (3.0 * botRuns) : 0.0;
    }
    // The grade of a large board: mostly how often the bots lose, the rest how many of the
    // solution's taps are decisions.
    double Grade() const {
        const double decisionShare = solutionLength > 0 ? std::min(1.0, double(decisions) / solutionLength) : 0.0;
        return std::round(10000.0 * (0.8 * BotLoss() + 0.2 * decisionShare)) / 10000.0;
    }
    bool operator==(const LevelDifficulty&) const = default;
};

struct LevelDesign : LevelData {
    LevelDesign() {
        columns = DefaultColumns;
        mergeSlots = 5;
    }
    explicit LevelDesign(const LevelData& data) : LevelData(data) {}

    std::optional<LevelDifficulty> difficulty;

    // Empty when the level is playable by the rules the tools model; otherwise what is wrong.
    std::vector<std::string> Problems() const;
};

}  // namespace Strongbox
