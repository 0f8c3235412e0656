#pragma once
// The next tap of a proven win from any settled board of a level, for a hint in play: the
// solver's depth-first search from that board, within a budget of states, and the first tap of
// the win it found.
//
//   LevelModel model(level);
//   std::optional<LevelState> now = SettledAfter(model, tapsSoFar);   // nullopt: a tap not allowed
//   LevelHint hint = HintFrom(model, *now);
//   if (hint.answer == LevelHint::Answer::Tap) point at model.Keys()[hint.key];
//   else if (hint.answer == LevelHint::Answer::NoWin) say "no win remains";
//
// Following the hints from a board that still has a win wins: the board a hinted tap leaves was
// proven winnable by the same search, and a search from it walks the same tree again, no larger.
#include <cstddef>
#include <optional>
#include <vector>

#include "Rules/LevelModel.h"

namespace Strongbox {

struct LevelHint {
    // The solver's budget for one hint: about a tenth of a second on the largest shipped board.
    static constexpr size_t DefaultBudget = 150'000;

    enum class Answer {
        Tap,     // `key` leads on to a proven win
        NoWin,   // no order of taps wins from this board any more
        GaveUp,  // the search met its budget before it knew
        Over,    // the level is already won or lost
    };
    Answer answer = Answer::GaveUp;
    int key = -1;
    size_t states = 0;  // settled states the search remembered
};

// The hint from this settled board.
LevelHint HintFrom(const LevelModel& model, const LevelState& state, size_t budget = LevelHint::DefaultBudget);
// The settled board these taps (keys, from the start) leave; nullopt when one was not allowed.
std::optional<LevelState> SettledAfter(const LevelModel& model, const std::vector<int>& keys);

}  // namespace Strongbox
