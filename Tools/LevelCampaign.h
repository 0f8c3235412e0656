#pragma once
// The large boards of the game (level 40 on): each level made from its stage's recipe and a
// seed, then kept only when it meets its stage's aim (winnable, the taps and keys its stage asks
// for, the decisions and the bots it must defeat).
//
//   std::optional<LevelDesign> level = LevelCampaign::Make(95);   // deterministic
//   if (level) write LevelAscii::Format(*level) to Tools/levels-src/level_095.txt
//
// The daily puzzle is made the same way from a date (LevelCampaign::Daily), in a band of its own.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Tools/LevelDesign.h"
#include "Tools/LevelScorer.h"

namespace Strongbox {

// How a level's board is made and what it must reach.
struct CampaignRecipe {
    int columns = 7;  // board width, centred on the merge row
    int rows = 4;     // board depth from the front row back
    int keys = 18;    // keys on the board
    std::vector<int> goals;
    std::vector<int> chains;  // merges from the base keys up to each goal
    int slots = 5;
    int empty = 0, clear = 0, none = 0;  // wall cells, scattered behind the front row
    bool wallRow = false;  // a row of Empty cells across the board: the keys behind open late
    int decoys = 0;        // keys of values above every goal
    // The aim.
    int minTaps = 10, maxTaps = 35;
    int minDecisions = 1;
    double maxGreedyWinRate = 1.0;
    // The band of the level's stage: of the player model's first-try loss on the campaign's levels
    // (LevelCurve::ScoreOf), of the bots' grade on the daily puzzle.
    double minGrade = 0.0, maxGrade = 1.0;
    bool firstTryScored = false;
};

class LevelCampaign {
public:
    static constexpr int FirstLevel = 40;
    static constexpr int Tries = 120;

    // The recipe of a level of the campaign, drawn from its stage with the level's own seed.
    static CampaignRecipe RecipeOf(int level, uint64_t seed);
    // One board from the recipe (it may be unwinnable).
    static LevelDesign Build(const CampaignRecipe& recipe, uint64_t seed);
    // Empty when the scored level meets the recipe's aim; otherwise why not.
    static std::string Miss(const CampaignRecipe& recipe, const LevelScore& score);
    // The level, from the first seed whose board meets its aim; nullopt after `Tries` seeds.
    static std::optional<LevelDesign> Make(int level, int* seedUsed = nullptr, LevelScore* score = nullptr);
    // The order of a stage's levels that makes its bundles rise and each new bundle open below
    // where the last one closed: with the grades sorted, bundle b holds the b-th, (b + B)-th and
    // (b + 2B)-th of them (B bundles). order[i] is the index into `grades` of the level at place i.
    static std::vector<size_t> SawToothOrder(const std::vector<double>& grades);

    // The daily puzzle of a date (days since 1970-01-01): the same date, the same level.
    // The recipe of a date; `round` draws the next one when a recipe's boards keep missing.
    static CampaignRecipe DailyRecipe(int64_t day, int round = 0);
    static std::optional<LevelDesign> Daily(int64_t day);
};

}  // namespace Strongbox
