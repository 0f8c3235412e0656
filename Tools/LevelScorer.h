#pragma once
// Rates a level: the solver's proof and shortest solution, and the difficulty score, which is the
// share of random legal tap orders that lose over a fixed, seeded sample.
//
//   LevelScore score = LevelScorer::Score(level);
//   if (score.analysis.winnable) record(score.difficulty, score.solution, score.tapGap);
#include <cstdint>
#include <vector>

#include "Tools/LevelDesign.h"
#include "Tools/LevelModel.h"
#include "Tools/LevelSolver.h"

namespace Strongbox {

struct LevelScore {
    LevelAnalysis analysis;
    LevelDifficulty difficulty;
    std::vector<LevelTap> solution;
    double tapGap = 0.0;
};

class LevelScorer {
public:
    static constexpr int DefaultPlayouts = 2000;
    static constexpr uint64_t DefaultSeed = 20240611;
    // The gap `simulate` uses unless told otherwise; replays of slower moves get a larger one.
    static constexpr double BaseTapGap = 2.5;

    static LevelScore Score(const LevelDesign& level, int playouts = DefaultPlayouts, uint64_t seed = DefaultSeed,
                            size_t stateLimit = LevelSolver::DefaultStateLimit);
    // Random legal tap orders played to their end; how many lost.
    static int RandomLosses(const LevelModel& model, int playouts, uint64_t seed);
    // One random legal tap order played to its end, as keys.
    static std::vector<int> RandomOrder(const LevelModel& model, uint64_t seed, LevelOutcome* outcome = nullptr);
    // Seconds between taps that let every move of this order settle before the next tap: the
    // base gap, or the slowest move plus a margin, in steps of half a second.
    static double TapGapFor(const LevelModel& model, const std::vector<int>& keys);

    static std::vector<LevelTap> TapsOf(const LevelModel& model, const std::vector<int>& keys);
    // nullopt when a tap names a cell that holds no key at the start.
    static std::optional<std::vector<int>> KeysOf(const LevelModel& model, const std::vector<LevelTap>& taps);
};

}  // namespace Strongbox
