/*
 * Plays whole games the way a fallible person might, looking at most one reply ahead, to estimate
 * how often a level is won. A game repeats choosing a tap and applying it to the model until the
 * outcome is settled. All chance comes from one seeded generator per game, so the order of the
 * draws is part of the result.
 */
#include "Tools/LevelPlayer.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace Strongbox {

namespace {

// How good a board looks to a player: locks closed first, then room in the row, then keys free
// to tap. No player counts whether the keys left can still feed every lock.
int Looks(const LevelModel& model, const LevelState& state) {
    // The weights rank the aims: with 2 goals claimed, 3 keys in the row and 4 tappable, a board
    // scores 200 - 30 + 4 = 174.
    if (state.outcome == LevelOutcome::Won) return 1'000'000;
    if (IsLoss(state.outcome)) return -1'000'000;
    return 100 * std::popcount(unsigned(state.goalsClaimed)) - 10 * state.RowSize() + std::popcount(model.TappableSet(state));
}

}  // namespace

int LevelPlayer::Choose(const LevelModel& model, const LevelState& state, const PlayerNoise& noise, LevelRandom& random) {
    std::vector<int> keys = model.TappableKeys(state);
    if (keys.empty()) return -1;
    struct Tap {
        int key;
        LevelState next;
        LevelMove move;
    };
    std::vector<Tap> taps;
    for (int key : keys) {
        Tap tap{key, {}, {}};
        tap.next = model.After(state, key, &tap.move);
        taps.push_back(tap);
    }
    // A row about to fill up is in plain view: such a tap is the last resort.
    const auto loses = [](const Tap& t) { return IsLoss(t.next.outcome); };
    if (!std::all_of(taps.begin(), taps.end(), loses)) taps.erase(std::remove_if(taps.begin(), taps.end(), loses), taps.end());

    auto pick = [&](const std::vector<const Tap*>& among) { return among[random.Below(among.size())]->key; };
    // Holds pointers into taps, so taps must not change from here on.
    std::vector<const Tap*> obvious;
    for (const Tap& t : taps)
        if (t.move.toGoal || t.next.outcome == LevelOutcome::Won) obvious.push_back(&t);
    if (!obvious.empty()) return pick(obvious);
    if (random.Chance(noise.grab)) {
        for (const Tap& t : taps)
            if (t.move.merges > 0) obvious.push_back(&t);
        if (!obvious.empty()) return pick(obvious);
    }

    const bool glance = random.Chance(noise.glance);
    std::vector<std::pair<long, int>> weighed;  // (how good it looks, key)
    for (const Tap& t : taps) {
        // Starting from the board's own look means a reply can only raise the score.
        long best = Looks(model, t.next);
        if (!glance && t.next.outcome == LevelOutcome::Playing)
            for (int reply : model.TappableKeys(t.next)) best = std::max<long>(best, Looks(model, model.After(t.next, reply)));
        // The division leaves the board's own look as a faint tie-breaker: a look of 174 with a
        // best reply of 274 weighs 4 * 274 + 1 = 1097.
        weighed.push_back({4 * best + Looks(model, t.next) / 100, t.key});
    }
    // Best first; ties in random order.
    for (size_t i = weighed.size(); i > 1; --i) std::swap(weighed[i - 1], weighed[random.Below(i)]);
    // Has to be stable, or the shuffled order of equal taps would be lost.
    std::stable_sort(weighed.begin(), weighed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // A slip draws from the top three, so it may still hit the best tap.
    if (random.Chance(noise.slip)) return weighed[random.Below(std::min<size_t>(3, weighed.size()))].second;
    return weighed.front().second;
}

LevelOutcome LevelPlayer::Play(const LevelModel& model, uint64_t seed, const PlayerNoise& noise) {
    LevelRandom random(seed);
    LevelState state = model.Start();
    while (state.outcome == LevelOutcome::Playing) {
        const int key = Choose(model, state, noise, random);
        if (key < 0) break;
        state = model.After(state, key);
    }
    return state.outcome;
}

int LevelPlayer::FirstTryWins(const LevelModel& model, int games, uint64_t seed, const PlayerNoise& noise) {
    // Each game gets its own seed, so the length of one game cannot alter the next.
    LevelRandom seeds(seed);
    int wins = 0;
    for (int i = 0; i < games; ++i) wins += Play(model, seeds.Next(), noise) == LevelOutcome::Won;
    return wins;
}

double LevelPlayer::FirstTryWinRate(const LevelModel& model, int games, uint64_t seed, const PlayerNoise& noise) {
    return games > 0 ? double(FirstTryWins(model, games, seed, noise)) / games : 0.0;
}

}  // namespace Strongbox
