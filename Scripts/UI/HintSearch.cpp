#include "Scripts/UI/HintSearch.h"

#include <algorithm>
#include <bit>

#include "Rules/LevelHint.h"

using namespace Strongbox;

namespace {
// The solver's own order of taps: those that claim a lock first, then those that leave the row
// emptier; the child it proved first is met first.
int Promise(const LevelState& state) { return 16 * std::popcount(unsigned(state.goalsClaimed)) - state.RowSize(); }
}  // namespace

HintSearch::HintSearch(const LevelBoard& board, const LevelState& state, std::vector<int> knownWin)
    : model_(std::make_unique<LevelModel>(board)),
      solver_(std::make_unique<LevelSolver>(*model_)),
      state_(state),
      knownWin_(std::move(knownWin)) {
    if (state.outcome != LevelOutcome::Playing) answer_ = Answer::Over;
}

void HintSearch::ListChildren() {
    for (uint64_t set = model_->TappableSet(state_); set; set &= set - 1) {
        const int key = std::countr_zero(set);
        const LevelState next = model_->After(state_, key);
        if (next.outcome == LevelOutcome::Won) {
            answer_ = Answer::Tap, key_ = key;
            return;
        }
        if (next.outcome == LevelOutcome::Playing) children_.push_back({key, next, Promise(next)});
    }
    std::stable_sort(children_.begin(), children_.end(), [](const Child& a, const Child& b) { return a.promise > b.promise; });
}

HintSearch::Answer HintSearch::Step() {
    if (answer_ != Answer::Searching) return answer_;
    if (!askedRules_) {
        askedRules_ = true;
        const LevelHint hint = HintFrom(*model_, state_, knownWin_, SliceStates / 2);  // with its children, about a slice
        switch (hint.answer) {
            case LevelHint::Answer::Tap: key_ = hint.key; return answer_ = Answer::Tap;
            case LevelHint::Answer::NoWin: return answer_ = Answer::NoWin;
            case LevelHint::Answer::GaveUp: return answer_;  // on, a slice a frame
            default: return answer_ = Answer::Over;
        }
    }
    const size_t before = solver_->StatesSeen();
    auto sliceLeft = [&] { return solver_->StatesSeen() < before + SliceStates; };
    if (!rootWins_) {
        const std::optional<bool> wins = solver_->CanWinWithin(state_, SliceStates);
        if (wins && !*wins) return answer_ = Answer::NoWin;
        if (wins) {
            rootWins_ = true;
            ListChildren();
        }
    }
    // Children the search settled answer at once; a new search only within what is left.
    while (rootWins_ && answer_ == Answer::Searching && child_ < children_.size() && sliceLeft()) {
        const std::optional<bool> wins =
            solver_->CanWinWithin(children_[child_].next, before + SliceStates - solver_->StatesSeen());
        if (!wins) break;
        if (*wins) answer_ = Answer::Tap, key_ = children_[child_].key;
        ++child_;
    }
    if (answer_ == Answer::Searching && rootWins_ && child_ >= children_.size()) answer_ = Answer::NoWin;
    if (answer_ == Answer::Searching && solver_->StatesSeen() >= MostStates) answer_ = Answer::GaveUp;
    return answer_;
}
