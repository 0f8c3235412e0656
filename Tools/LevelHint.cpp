#include "Tools/LevelHint.h"

#include <algorithm>
#include <bit>

#include "Rules/LevelSolver.h"

namespace Strongbox {

namespace {

// The solver's own order of taps: those that claim a goal first, then those that leave the row
// emptier. Asking the children in it finds the one its search proved first.
int Promise(const LevelState& state) { return 16 * std::popcount(unsigned(state.goalsClaimed)) - state.RowSize(); }

}  // namespace

LevelHint HintFrom(const LevelModel& model, const LevelState& state, size_t budget) {
    LevelHint hint;
    if (state.outcome != LevelOutcome::Playing) {
        hint.answer = LevelHint::Answer::Over;
        return hint;
    }
    LevelSolver solver(model);
    const std::optional<bool> wins = solver.CanWinWithin(state, budget);
    hint.states = solver.StatesSeen();
    if (!wins) return hint;
    if (!*wins) {
        hint.answer = LevelHint::Answer::NoWin;
        return hint;
    }
    struct Child {
        int key;
        LevelState next;
        int promise;
    };
    std::vector<Child> children;
    for (uint64_t set = model.TappableSet(state); set; set &= set - 1) {
        const int key = std::countr_zero(set);
        const LevelState next = model.After(state, key);
        if (next.outcome == LevelOutcome::Won) {
            hint.answer = LevelHint::Answer::Tap, hint.key = key;
            return hint;
        }
        if (next.outcome == LevelOutcome::Playing) children.push_back({key, next, Promise(next)});
    }
    std::stable_sort(children.begin(), children.end(), [](const Child& a, const Child& b) { return a.promise > b.promise; });
    // The search has remembered every child it settled; the first winnable one answers at once.
    for (const Child& child : children) {
        if (solver.CanWinWithin(child.next, budget / 8 + 1).value_or(false)) {
            hint.answer = LevelHint::Answer::Tap, hint.key = child.key;
            break;
        }
    }
    hint.states = solver.StatesSeen();
    return hint;
}

std::optional<LevelState> SettledAfter(const LevelModel& model, const std::vector<int>& keys) {
    LevelState state = model.Start();
    for (int key : keys) {
        if (!model.CanTap(state, key)) return std::nullopt;
        state = model.After(state, key);
    }
    return state;
}

}  // namespace Strongbox
