#pragma once
// Rates a level: the solver's proof and shortest solution, and the difficulty score, which is the
// share of random legal tap orders that lose over a fixed, seeded sample.
//
//   LevelScore score = LevelScorer::Score(level);
//   if (score.analysis.winnable) record(score.difficulty, score.solution, score.tapGap);
#include <cstdint>
#include <vector>

#include "Tools/LevelDesign.h"
#include "Tools/LevelBots.h"
#include "Rules/LevelModel.h"
#include "Rules/LevelSolver.h"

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
    static constexpr int LevelPlayerGames = 100;  // first tries of the player model (LevelPlayer::DefaultGames)
    static constexpr uint64_t DefaultSeed = 20240611;
    // The gap `simulate` uses unless told otherwise; replays of slower moves get a larger one.
    static constexpr double BaseTapGap = 2.5;
    // Boards of more keys are not searched whole: the shortest win and the exact figures would
    // take minutes. They are proven by their recorded solution instead (LevelAnalysis::exhaustive).
    static constexpr int ExhaustiveKeys = 16;
    // The bounded searches of a large board: finding a win, and each proof that a tap dooms it.
    static constexpr size_t WinBudget = 400'000;
    static constexpr size_t DoomBudget = 400;

    static bool Exhaustive(const LevelDesign& level) { return level.KeyCount() <= ExhaustiveKeys; }

    // A board of up to ExhaustiveKeys keys is searched whole. A larger one is proven by
    // `level.solution` when that wins, else by the first win a bounded search finds.
    static LevelScore Score(const LevelDesign& level, int playouts = DefaultPlayouts, uint64_t seed = DefaultSeed,
                            size_t stateLimit = LevelSolver::DefaultStateLimit);
    // What the bots and the player model make of the level, into `d`.
    static void ScoreBots(const LevelModel& model, LevelDifficulty& d, int runs = LevelBots::DefaultRuns,
                          int playerGames = LevelPlayerGames);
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
