/*
 * Measures a level and gathers the figures that are recorded with it. Score proves the board in
 * one of two ways, chosen by its number of keys: an exhaustive analysis, or a bounded one that
 * starts from the recorded solution. The tap list and tap gap then follow from the order that
 * proof found. Random playouts give the loss rate, the analysis gives the doomed taps and
 * decisions, and ScoreBots adds the bots and the player model. The random orders are drawn from
 * the caller's seed, so the same seed and model give the same losses again.
 */
#include "Tools/LevelScorer.h"

#include <algorithm>
#include <cmath>

#include "Tools/LevelPlayer.h"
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
        // A board that is still Playing must offer at least one key, since Below divides by its
        // bound. Verify returns before scoring when the start has no free key.
        const std::vector<int> choices = model.TappableKeys(state);
        const int key = choices[random.Below(choices.size())];
        keys.push_back(key);
        state = model.After(state, key);
    }
    if (outcome) *outcome = state.outcome;
    return keys;
}

int LevelScorer::RandomLosses(const LevelModel& model, int playouts, uint64_t seed) {
    // Each playout gets its own seed from this one generator, so playout i does not depend on how
    // many are asked for: the first 100 of 2000 are the same as in a run of 100.
    LevelRandom seeds(seed);
    int losses = 0;
    for (int i = 0; i < playouts; ++i) {
        LevelOutcome outcome = LevelOutcome::Playing;
        RandomOrder(model, seeds.Next(), &outcome);
        if (IsLoss(outcome)) ++losses;
    }
    return losses;
}

double LevelScorer::TapGapFor(const LevelModel& model, const std::vector<int>& keys) {
    double slowest = 0.0;
    LevelState state = model.Start();
    // An order is timed up to its first illegal tap; the rest is ignored.
    for (size_t i = 0; i < keys.size() && model.CanTap(state, keys[i]); ++i) {
        LevelMove move;
        state = model.After(state, keys[i], &move);
        // No tap follows the last move, so its settling time does not count.
        if (i + 1 < keys.size()) slowest = std::max(slowest, LevelModel::SettleSeconds(move));
    }
    // Rounds up to the next half second. A slowest move of 2.3 s plus the 0.4 margin is 2.7 and
    // gives 3.0; one of 1.5 s gives 2.0, and the base gap of 2.5 is used instead.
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
        // One tap without a key rejects the whole list, so a caller never gets a shortened order.
        if (key < 0) return std::nullopt;
        keys.push_back(key);
    }
    return keys;
}

void LevelScorer::ScoreBots(const LevelModel& model, LevelDifficulty& d, int runs, int playerGames) {
    d.botRuns = runs;
    d.greedyWins = LevelBots::Score(model, LevelBot::Greedy, runs).wins;
    d.cautiousWins = LevelBots::Score(model, LevelBot::Cautious, runs).wins;
    d.lookAheadWins = LevelBots::Score(model, LevelBot::LookAhead, runs).wins;
    d.playerGames = playerGames;
    d.playerWins = playerGames > 0 ? LevelPlayer::FirstTryWins(model, playerGames) : 0;
}

namespace {

// A large board: proven by a winning tap order, its other figures from bounded searches.
LevelAnalysis BoundedAnalysis(const LevelModel& model, const std::vector<LevelTap>& recorded) {
    LevelAnalysis analysis;
    analysis.exhaustive = false;
    LevelSolver solver(model);
    const auto keys = LevelScorer::KeysOf(model, recorded);
    // KeysOf turns an empty solution into an empty list, not nullopt, so both are tested before
    // the replay.
    if (keys && !keys->empty() && solver.Replay(*keys) == LevelOutcome::Won)
        analysis.solution = *keys;
    else
        analysis.solution = solver.AnyWin(LevelScorer::WinBudget);
    analysis.winnable = !analysis.solution.empty();
    const LevelState start = model.Start();
    const std::vector<int> first = model.TappableKeys(start);
    analysis.firstTaps = int(first.size());
    // A fresh search for the figures, so that they depend only on the level and its solution.
    LevelSolver figures(model);
    for (int key : first) {
        // A tap counts as doomed only on a definite answer. A search that ends without a value is
        // not equal to false, so its tap stays uncounted.
        const LevelState next = model.After(start, key);
        if (next.outcome != LevelOutcome::Won &&
            (IsLoss(next.outcome) || !model.MayStillWin(next) ||
             figures.CanWinWithin(next, LevelScorer::DoomBudget) == std::optional<bool>(false)))
            ++analysis.doomedFirstTaps;
    }
    analysis.decisions = figures.DecisionsWithin(analysis.solution, LevelScorer::DoomBudget);
    analysis.states = solver.StatesSeen() + figures.StatesSeen();
    return analysis;
}

}  // namespace

LevelScore LevelScorer::Score(const LevelDesign& level, int playouts, uint64_t seed, size_t stateLimit) {
    LevelScore score;
    const LevelModel model(level);
    if (Exhaustive(level)) {
        LevelSolver solver(model, stateLimit);
        score.analysis = solver.Analyse();
    } else {
        score.analysis = BoundedAnalysis(model, level.solution);
    }
    score.solution = TapsOf(model, score.analysis.solution);
    score.tapGap = TapGapFor(model, score.analysis.solution);

    LevelDifficulty& d = score.difficulty;
    d.playouts = playouts;
    d.seed = seed;
    d.losses = RandomLosses(model, playouts, seed);
    // Kept to four decimals: 1 loss in 3 playouts is 0.3333. Zero playouts give 0 instead of a
    // division by zero.
    d.lossRate = playouts > 0 ? std::round(10000.0 * d.losses / playouts) / 10000.0 : 0.0;
    d.firstTaps = score.analysis.firstTaps;
    d.doomedFirstTaps = score.analysis.doomedFirstTaps;
    d.decisions = score.analysis.decisions;
    d.solutionLength = int(score.analysis.solution.size());
    d.exhaustive = score.analysis.exhaustive;
    ScoreBots(model, d);
    return score;
}

}  // namespace Strongbox
