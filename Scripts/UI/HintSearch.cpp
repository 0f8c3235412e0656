/*
 * Makes the solver resumable: Step tries the recorded win once, then searches one slice per call.
 * Any answer other than Searching is final and is returned unchanged by later calls.
 */
#include "Scripts/UI/HintSearch.h"

#include <optional>

#include "Rules/LevelHint.h"

using namespace Strongbox;

// model_ is declared before solver_, so it exists when the solver is built from it.
HintSearch::HintSearch(const LevelBoard& board, const LevelState& state, std::vector<int> knownWin)
    : model_(std::make_unique<LevelModel>(board)),
      solver_(std::make_unique<HintSolver>(*model_)),
      state_(state),
      knownWin_(std::move(knownWin)) {
    if (state.outcome != LevelOutcome::Playing) answer_ = Answer::Over;
}

HintSearch::Answer HintSearch::Step() {
    if (answer_ != Answer::Searching) return answer_;
    if (!triedKnownWin_) {
        triedKnownWin_ = true;
        if (const std::optional<int> key = KnownWinTap(*model_, state_, knownWin_)) {
            key_ = *key;
            return answer_ = Answer::Tap;
        }
    }
    const std::optional<int> key = solver_->WinningTap(state_, SliceStates);
    // A negative key means no win exists; an empty result means the slice ended undecided.
    if (key && *key < 0) return answer_ = Answer::NoWin;
    if (key) {
        key_ = *key;
        return answer_ = Answer::Tap;
    }
    if (solver_->StatesSeen() >= MostStates) answer_ = Answer::GaveUp;
    return answer_;
}
