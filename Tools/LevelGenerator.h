#pragma once
// Builds candidate boards from a seed and a recipe of features, and tunes them until the
// difficulty score lands on its target: winnable, inside the band, with a decision to make.
//
//   LevelRecipe recipe;
//   recipe.goals = {3, 5};
//   recipe.width = 5;
//   recipe.empty = 2;
//   recipe.target = 0.4;
//   std::optional<LevelDesign> level = LevelGenerator::Generate(recipe, /*seed*/ 7);
//   std::optional<LevelDesign> drawn = LevelGenerator::Fill(sketch, aim, /*seed*/ 7);  // '?' cells
//
// A board is a rectangle of `width` columns centred on the merge row, as deep as its cells need,
// in front of which the recipe's special cells are scattered. The keys are what the goals need
// (each goal from keys `chain` merges below it, some steps taken by a key of the value itself),
// plus surplus keys of needed values and decoys that no goal needs. Tuning swaps cells and keeps
// a swap when it brings the score closer to the target. Each candidate draws its decoys and
// surplus keys (up to the recipe's counts), its width (one either side) and its slot count
// (between `slots` and `slotsMax`) anew; tuning also changes single keys' values.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Tools/LevelAscii.h"
#include "Tools/LevelDesign.h"
#include "Tools/LevelRandom.h"

namespace Strongbox {

struct LevelRecipe {
    std::string name;
    std::vector<int> goals{3, 5};
    int slots = 5;
    int slotsMax = 0;   // the tuner may widen the row up to this (0: keep `slots`)
    int width = 4;
    int chain = 1;      // merge steps from the base keys up to a goal
    int floor = 0;      // free Key floor cells
    int empty = 0;      // Empty cells (walls that keep keys behind them passive)
    int clear = 0;      // Clear cells
    int none = 0;       // None cells
    int decoys = 0;     // keys of values that no goal needs
    int surplus = 0;    // extra keys of values the goals need
    double target = 0.4;     // difficulty score aimed at
    double tolerance = 0.03;  // how close the score must come
    bool needsDecision = true;  // keep only boards whose solution passes a tap that would doom it
    int tries = 24;           // candidate boards
    int steps = 80;           // tuning swaps per candidate
};

// What a filled sketch must hold (LevelGenerator::Fill).
struct LevelFillAim {
    double target = 0.3;      // difficulty score aimed at
    double tolerance = 0.02;
    int minDecisions = 1;     // states along the shortest win where some tap dooms the level
    int minDoomedFirstTaps = 0;
    int minSolutionLength = 0;
    int tries = 16;           // shuffles of the keys
    int steps = 150;          // swaps of two keys per shuffle
};

struct LevelCandidate {
    LevelDesign level;
    double lossRate = 0.0;
};

class LevelGenerator {
public:
    // The best level found whose score lies within the recipe's tolerance of its target, or
    // nullopt when no winnable candidate came close enough.
    static std::optional<LevelDesign> Generate(const LevelRecipe& recipe, uint64_t seed);
    // One untuned board from the recipe (it may be unwinnable).
    static LevelDesign Build(const LevelRecipe& recipe, uint64_t seed);
    // A drawn board with its '?' cells filled from the sketch's "keys:" values, placed so that the
    // level is winnable, holds the aim's decisions and scores within its tolerance of the
    // target: each shuffle of the keys is improved by swapping two of them while that helps.
    // nullopt when no placement came close enough; then `nearest` (optional) gets the closest.
    static std::optional<LevelDesign> Fill(const LevelSource& sketch, const LevelFillAim& aim, uint64_t seed,
                                           LevelDesign* nearest = nullptr);
    // Empty when the recipe can be built; otherwise what is wrong, naming the option
    // ("--chain 9 is outside 0..3"). Generate and Build take only recipes that pass.
    static std::string RecipeProblem(const LevelRecipe& recipe);
    // Empty when the fill aim is sound; otherwise what is wrong, naming the option.
    static std::string AimProblem(const LevelFillAim& aim);
    // Appends the keys whose merges make a key of `value` in `merges` merges: the top step is
    // always a merge; below it a share of the steps is a ready key of that value instead.
    static void KeysFor(int value, int merges, LevelRandom& random, std::vector<int>& keys, bool top = true);
    // The key values the recipe's goals need, before surplus and decoys.
    static std::vector<int> NeededKeys(const LevelRecipe& recipe, uint64_t seed);
};

}  // namespace Strongbox
