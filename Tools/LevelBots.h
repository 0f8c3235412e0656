#pragma once
// Players of a level that play as people do, to grade it beside the random-play loss rate:
//
//   greedy     taps a key that goes to an open lock, else one that makes or feeds a merge in
//              the row, else the lowest free key;
//   cautious   plays as the greedy one, but never fills the row to one free slot (or full) while
//              another move keeps more room;
//   look-ahead tries every tap and every reply after it, and takes the tap whose best two-tap
//              future claims the most locks and leaves the row emptiest.
//
//   LevelModel model(level);
//   LevelBotScore greedy = LevelBots::Score(model, LevelBot::Greedy, /*runs*/ 20, /*seed*/ 7);
//   if (greedy.wins == 0) ...   // the greedy player never wins this level
//
// Ties are broken by a seeded random source of our own, so a bot's score is the same everywhere.
#include <cstdint>
#include <vector>

#include "Rules/LevelModel.h"
#include "Tools/LevelRandom.h"

namespace Strongbox {

enum class LevelBot : uint8_t { Greedy, Cautious, LookAhead };

struct LevelBotScore {
    int wins = 0;
    int runs = 0;
    double WinRate() const { return runs > 0 ? double(wins) / runs : 0.0; }
};

class LevelBots {
public:
    static constexpr int DefaultRuns = 24;

    static const char* Name(LevelBot bot);
    // The bot's tap from this state (a tappable key), or -1 when none is left.
    static int Choose(const LevelModel& model, const LevelState& state, LevelBot bot, LevelRandom& random);
    // One game to its end; `taps` (optional) gets the keys tapped.
    static LevelOutcome Play(const LevelModel& model, LevelBot bot, uint64_t seed, std::vector<int>* taps = nullptr);
    static LevelBotScore Score(const LevelModel& model, LevelBot bot, int runs = DefaultRuns, uint64_t seed = 1);
};

}  // namespace Strongbox
