/*
 * Plays a level with simple bots and counts their wins. Score starts a number of games, each with
 * its own seed; Play repeats Choose and applies the tap until the game is decided or no key is
 * left. Choose grades the tappable keys by the bot's rule and lets PickBest settle ties with the
 * game's random source, so equal seeds give equal games.
 */
#include "Tools/LevelBots.h"

#include <bit>
#include <climits>

namespace Strongbox {

namespace {

// How good a settled state looks to a player: locks claimed first, then room in the row.
int Outlook(const LevelModel& model, const LevelState& state) {
    if (state.outcome == LevelOutcome::Won) return 1'000'000;
    if (IsLoss(state.outcome)) return -1'000'000;
    // Two claimed locks and three keys in the row give 200 - 30 = 170. A state that can no longer
    // win drops to -499830, still above a lost one.
    return 100 * std::popcount(unsigned(state.goalsClaimed)) - 10 * state.RowSize() -
           (model.MayStillWin(state) ? 0 : 500'000);
}

// The greedy player's liking for a tap: 3 to a lock, 2 makes a merge, 1 feeds one, else 0.
int Appeal(const LevelModel& model, const LevelState& state, int key) {
    LevelMove move;
    model.After(state, key, &move);
    if (move.toGoal) return 3;
    if (move.merges > 0) return 2;
    return state.RowCount(model.Keys()[key].value) > 0 ? 1 : 0;
}

// A random pick among the keys that share the best grade (higher is better).
template <class Grade>
int PickBest(const std::vector<int>& keys, LevelRandom& random, Grade grade) {
    // Needs at least one key, which Choose makes sure of. A better grade clears the ties before
    // its key is added, so `tied` ends up with the best keys only.
    long best = LONG_MIN;
    std::vector<int> tied;
    for (int key : keys) {
        const long g = grade(key);
        if (g > best) best = g, tied.clear();
        if (g == best) tied.push_back(key);
    }
    return tied[random.Below(tied.size())];
}

// The factor 100 keeps appeal ahead of value: a key of 7 that feeds a merge gets 93, a plain key
// of 2 gets -2.
long GreedyGrade(const LevelModel& model, const LevelState& state, int key) {
    // Among plain taps, the lowest value first.
    return 100L * Appeal(model, state, key) - model.Keys()[key].value;
}

}  // namespace

const char* LevelBots::Name(LevelBot bot) {
    switch (bot) {
        case LevelBot::Greedy: return "greedy";
        case LevelBot::Cautious: return "cautious";
        case LevelBot::LookAhead: return "look-ahead";
    }
    return "bot";
}

int LevelBots::Choose(const LevelModel& model, const LevelState& state, LevelBot bot, LevelRandom& random) {
    const std::vector<int> keys = model.TappableKeys(state);
    if (keys.empty()) return -1;
    switch (bot) {
        case LevelBot::Greedy:
            return PickBest(keys, random, [&](int key) { return GreedyGrade(model, state, key); });
        case LevelBot::Cautious: {
            const int slots = model.Level().mergeSlots;
            return PickBest(keys, random, [&](int key) {
                const LevelState next = model.After(state, key);
                // With 5 slots, a row of 4 is cramped. The penalty outweighs any greedy grade, yet
                // cramped taps still rank among themselves when nothing roomier exists.
                const bool cramped = next.outcome != LevelOutcome::Won && next.RowSize() >= slots - 1;
                return (cramped ? -10'000L : 0L) + GreedyGrade(model, state, key);
            });
        }
        case LevelBot::LookAhead:
            return PickBest(keys, random, [&](int key) {
                const LevelState next = model.After(state, key);
                // Starting from the state after the first tap means a reply can only raise the
                // grade, and a finished game needs no replies.
                long best = Outlook(model, next);
                if (next.outcome == LevelOutcome::Playing)
                    for (int reply : model.TappableKeys(next)) best = std::max<long>(best, Outlook(model, model.After(next, reply)));
                // Between equal futures, the tap that looks better now.
                return 4 * best + Outlook(model, next) / 100;
            });
    }
    return keys.front();
}

LevelOutcome LevelBots::Play(const LevelModel& model, LevelBot bot, uint64_t seed, std::vector<int>* taps) {
    LevelRandom random(seed);
    LevelState state = model.Start();
    while (state.outcome == LevelOutcome::Playing) {
        const int key = Choose(model, state, bot, random);
        // The outcome is then still Playing, which Score does not count as a win.
        if (key < 0) break;
        if (taps) taps->push_back(key);
        state = model.After(state, key);
    }
    return state.outcome;
}

LevelBotScore LevelBots::Score(const LevelModel& model, LevelBot bot, int runs, uint64_t seed) {
    // Adding the bot's number gives each bot its own series of games from the same seed.
    LevelRandom seeds(seed * 0x9E3779B97F4A7C15ull + uint64_t(bot));
    LevelBotScore score;
    score.runs = runs;
    for (int i = 0; i < runs; ++i)
        if (Play(model, bot, seeds.Next()) == LevelOutcome::Won) ++score.wins;
    return score;
}

}  // namespace Strongbox
