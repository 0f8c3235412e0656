#pragma once
// A first-time player of a level, between the bots that never look ahead and the one that always
// looks two taps ahead: it sends a key to an open lock at once, often takes the merge in front of
// it without thinking further, never taps into a row it can see filling up, and otherwise weighs
// each tap by the board it leaves — looking two taps ahead when attentive, one when it glances,
// and now and then settling for a tap that only looks nearly as good. So it errs as people do:
// it takes the obvious merge, and misses a lock two moves away.
//
//   LevelModel model(level);
//   double firstTry = LevelPlayer::FirstTryWinRate(model);   // the predicted share of first tries won
//
// The noise is set so that a new player wins the first stage's levels at the first try at least
// nine times in ten (`LevelPlayerTest`). Its random source is seeded, so a rate is the same anywhere.
#include <cstdint>

#include "Rules/LevelModel.h"
#include "Tools/LevelRandom.h"

namespace Strongbox {

struct PlayerNoise {
    double glance = 0.4;  // chance that a tap is weighed only by the board it leaves, not the reply after
    double grab = 0.5;    // chance that a merge on offer is taken without weighing the rest
    double slip = 0.15;   // chance of settling for one of the three best-looking taps at random
};

class LevelPlayer {
public:
    static constexpr int DefaultGames = 100;
    static constexpr uint64_t DefaultSeed = 20260104;

    // The player's tap from this board, or -1 when none is left.
    static int Choose(const LevelModel& model, const LevelState& state, const PlayerNoise& noise, LevelRandom& random);
    static LevelOutcome Play(const LevelModel& model, uint64_t seed, const PlayerNoise& noise = {});
    // How many of `games` first tries win.
    static int FirstTryWins(const LevelModel& model, int games = DefaultGames, uint64_t seed = DefaultSeed, const PlayerNoise& noise = {});
    // The share of `games` first tries won.
    static double FirstTryWinRate(const LevelModel& model, int games = DefaultGames, uint64_t seed = DefaultSeed,
                                  const PlayerNoise& noise = {});
};

}  // namespace Strongbox
