#pragma once
// The next tap of a proven win from any settled board of a level, for a hint in play: the
// solver's depth-first search from that board, within a budget of states, and the first tap of
// the win it found.
//
//   LevelModel model(level);
//   std::optional<LevelState> now = SettledAfter(model, tapsSoFar);   // nullopt: a tap not allowed
//   LevelHint hint = HintFrom(model, *now, recordedSolution);       // keys, from the start

//   if (hint.answer == LevelHint::Answer::Tap) point at model.Keys()[hint.key];
//   else if (hint.answer == LevelHint::Answer::NoWin) say "no win remains";
//
// First the level's known win is tried from the board: its taps not yet made, in its order. When
// they still win, that is the proof, and a player on or near the recorded path gets a hint at
// once. Otherwise the solver searches within its budget. Following the hints from the start, or
// from a board the search proved, wins: the board a hinted tap leaves was proven winnable by the
// same replay or the same search, and the next hint walks the same tree again, no larger.
#include <cstddef>
#include <optional>
#include <vector>

#include "Rules/LevelModel.h"

namespace Strongbox {

struct LevelHint {
    // The solver's budget for one hint, in settled states: a search that meets it on the largest
    // shipped board takes about a tenth of a second (Bench/HintBench.cpp).
    static constexpr size_t DefaultBudget = 40'000;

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
LevelHint HintFrom(const LevelModel& model, const LevelState& state, const std::vector<int>& knownWin = {},
                   size_t budget = LevelHint::DefaultBudget);
// The settled board these taps (keys, from the start) leave; nullopt when one was not allowed.
std::optional<LevelState> SettledAfter(const LevelModel& model, const std::vector<int>& keys);

}  // namespace Strongbox
