/*
 * Plays levels in the rules model to measure them. Score asks the solver for a proof and a
 * shortest solution, turns that solution's keys into cells and a tap gap, then runs random
 * playouts for the loss rate. The randomness comes from the caller's seed through LevelRandom, so
 * the same level, playout count and seed give the same figures on a later run.
 */
#include "Tools/LevelScorer.h"

#include <algorithm>
#include <cmath>

#include "Tools/LevelRandom.h"

namespace Strongbox {

namespace {
constexpr double SettleMargin = 0.4;  // frames and rounding on top of the modelled timings
constexpr double GapStep = 0.5;
}  // namespace

std::vector<int> LevelScorer::RandomOrder(const LevelModel& model, uint64_t seed, LevelOutcome* outcome) {
    LevelRandom random(seed);
    std::vector<int> keys;
    LevelState state = model.Start();
    while (state.outcome == LevelOutcome::Playing) {
        const std::vector<int> choices = model.TappableKeys(state);
        // Below takes a remainder by its bound, so a state that is still Playing must offer at
        // least one tappable key.
        const int key = choices[random.Below(choices.size())];
        keys.push_back(key);
        state = model.After(state, key);
    }
    if (outcome) *outcome = state.outcome;
    return keys;
}

int LevelScorer::RandomLosses(const LevelModel& model, int playouts, uint64_t seed) {
    LevelRandom seeds(seed);
    int losses = 0;
    for (int i = 0; i < playouts; ++i) {
        LevelOutcome outcome = LevelOutcome::Playing;
        // A fresh seed per playout keeps the sample independent of how many numbers the earlier
        // playouts drew.
        RandomOrder(model, seeds.Next(), &outcome);
        if (IsLoss(outcome)) ++losses;
    }
    return losses;
}

double LevelScorer::TapGapFor(const LevelModel& model, const std::vector<int>& keys) {
    double slowest = 0.0;
    LevelState state = model.Start();
    for (size_t i = 0; i < keys.size() && model.CanTap(state, keys[i]); ++i) {
        LevelMove move;
        state = model.After(state, keys[i], &move);
        // The last move is left out because no tap has to wait for it.
        if (i + 1 < keys.size()) slowest = std::max(slowest, LevelModel::SettleSeconds(move));
    }
    // A slowest move of 2.3 s gives 2.7 / 0.5 = 5.4, rounded up to 6 steps, so 3.0 s; one of 1.8 s
    // gives 2.5 s, the base gap.
    const double needed = std::ceil((slowest + SettleMargin) / GapStep) * GapStep;
    return std::max(BaseTapGap, needed);
}

std::vector<LevelTap> LevelScorer::TapsOf(const LevelModel& model, const std::vector<int>& keys) {
    std::vector<LevelTap> taps;
    for (int key : keys) taps.push_back({model.Keys()[key].x, model.Keys()[key].z});
    return taps;
}

std::optional<std::vector<int>> LevelScorer::KeysOf(const LevelModel& model, const std::vector<LevelTap>& taps) {
    std::vector<int> keys;
    for (const LevelTap& tap : taps) {
        const int key = model.KeyAt(tap.x, tap.z);
        if (key < 0) return std::nullopt;
        keys.push_back(key);
    }
    return keys;
}

LevelScore LevelScorer::Score(const LevelDesign& level, int playouts, uint64_t seed, size_t stateLimit) {
    LevelScore score;
    const LevelModel model(level);
    LevelSolver solver(model, stateLimit);
    score.analysis = solver.Analyse();
    score.solution = TapsOf(model, score.analysis.solution);
    score.tapGap = TapGapFor(model, score.analysis.solution);

    LevelDifficulty& d = score.difficulty;
    d.playouts = playouts;
    d.seed = seed;
    d.losses = RandomLosses(model, playouts, seed);
    // Rounded to four decimals: 1 loss in 3 playouts is 0.3333. Zero playouts give 0 instead of a
    // division by zero.
    d.lossRate = playouts > 0 ? std::round(10000.0 * d.losses / playouts) / 10000.0 : 0.0;
    d.firstTaps = score.analysis.firstTaps;
    d.doomedFirstTaps = score.analysis.doomedFirstTaps;
    d.decisions = score.analysis.decisions;
    d.solutionLength = int(score.analysis.solution.size());
    return score;
}

}  // namespace Strongbox
