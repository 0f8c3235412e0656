#pragma once
// The next tap of a proven win from any settled board of a level, for a hint in play: a known
// win (the level's recorded solution) when it still wins from that board, else the first tap of
// the win the hint search (LevelHintSolver.h) proves, within a budget of states.
//
//   LevelModel model(level);                            // the level's board (a LevelData is one)
//   LevelHint hint = HintAfterTaps(model, tappedCells, level.solution);   // cells, in order
//   if (hint.answer == LevelHint::Answer::Tap) point at hint.cell;
//   else if (hint.answer == LevelHint::Answer::NoWin) say "no win remains";
//
//   // the same on a settled state and keys (the level tools' terms):
//   std::optional<LevelState> now = SettledAfter(model, tapsSoFar);   // nullopt: a tap not allowed
//   LevelHint same = HintFrom(model, *now, recordedSolutionKeys);
//
#include <cstddef>
#include <optional>
#include <vector>

#include "Rules/GridPosition.h"
#include "Rules/LevelModel.h"

namespace Strongbox {

struct LevelHint {
    // The search's budget for one hint, in settled states: about 0.2 s on one core when met, and
    // some twenty times what any board of the shipped levels has needed (Bench/HintBench.cpp).
    static constexpr size_t DefaultBudget = 120'000;

    enum class Answer {
        Tap,     // `key` leads on to a proven win
        NoWin,   // no order of taps wins from this board any more
        GaveUp,  // the search met its budget before it knew
        Over,    // the level is already won or lost
        Refused,  // a tap of the taps so far is one the game would not take
    };
    Answer answer = Answer::GaveUp;
    int key = -1;        // the key to tap (Tap)
    GridPosition cell{};  // the cell it stands on (Tap)
    size_t states = 0;  // settled states the search remembered
};

// The hint from this settled board.
LevelHint HintFrom(const LevelModel& model, const LevelState& state, const std::vector<int>& knownWin = {},
                   size_t budget = LevelHint::DefaultBudget);
// The hint after these cells were tapped from the start, the level's recorded solution (cells)
// tried first as the known win.
LevelHint HintAfterTaps(const LevelModel& model, const std::vector<GridPosition>& taps, const std::vector<GridPosition>& solution = {},
                        size_t budget = LevelHint::DefaultBudget);
// The known win's first tap still to make from this board, when its taps (those of keys still
// on the board, in order) win from here; nullopt when they do not.
std::optional<int> KnownWinTap(const LevelModel& model, const LevelState& state, const std::vector<int>& knownWin);
// The settled board these taps (keys, from the start) leave; nullopt when one was not allowed.
std::optional<LevelState> SettledAfter(const LevelModel& model, const std::vector<int>& keys);

}  // namespace Strongbox
