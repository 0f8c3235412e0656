#include "Rules/LevelHint.h"

#include <algorithm>
#include <bit>

#include "Rules/LevelSolver.h"

namespace Strongbox {

namespace {

// The solver's own order of taps: those that claim a goal first, then those that leave the row
// emptier. Asking the children in it finds the one its search proved first.
int Promise(const LevelState& state) { return 16 * std::popcount(unsigned(state.goalsClaimed)) - state.RowSize(); }

// The known win's taps still to make from this board, when they win from here.
std::optional<int> KnownWinFrom(const LevelModel& model, const LevelState& state, const std::vector<int>& knownWin) {
    LevelState board = state;
    std::optional<int> first;
    for (int key : knownWin) {
        if (key < 0 || key >= int(model.Keys().size()) || !(board.onBoard >> key & 1)) continue;
        if (!model.CanTap(board, key)) return std::nullopt;
        if (!first) first = key;
        board = model.After(board, key);
    }
    return board.outcome == LevelOutcome::Won ? first : std::nullopt;
}

LevelHint& Tap(const LevelModel& model, LevelHint& hint, int key) {
    hint.answer = LevelHint::Answer::Tap;
    hint.key = key;
    hint.cell = {model.Keys()[size_t(key)].x, model.Keys()[size_t(key)].z};
    return hint;
}

// Keys for cells; a cell without a key at the start gives -1.
std::vector<int> KeysOf(const LevelModel& model, const std::vector<GridPosition>& cells) {
    std::vector<int> keys;
    for (const GridPosition& cell : cells) keys.push_back(model.KeyAt(cell.x, cell.z));
    return keys;
}

}  // namespace

LevelHint HintAfterTaps(const LevelModel& model, const std::vector<GridPosition>& taps, const std::vector<GridPosition>& solution,
                        size_t budget) {
    const std::optional<LevelState> state = SettledAfter(model, KeysOf(model, taps));
    if (!state) {
        LevelHint refused;
        refused.answer = LevelHint::Answer::Refused;
        return refused;
    }
    std::vector<int> known = KeysOf(model, solution);
    if (std::count(known.begin(), known.end(), -1)) known.clear();  // a solution of another board
    return HintFrom(model, *state, known, budget);
}

LevelHint HintFrom(const LevelModel& model, const LevelState& state, const std::vector<int>& knownWin, size_t budget) {
    LevelHint hint;
    if (state.outcome != LevelOutcome::Playing) {
        hint.answer = LevelHint::Answer::Over;
        return hint;
    }
    if (const std::optional<int> key = KnownWinFrom(model, state, knownWin)) return Tap(model, hint, *key);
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
        if (next.outcome == LevelOutcome::Won) return Tap(model, hint, key);
        if (next.outcome == LevelOutcome::Playing) children.push_back({key, next, Promise(next)});
    }
    std::stable_sort(children.begin(), children.end(), [](const Child& a, const Child& b) { return a.promise > b.promise; });
    // The search has remembered every child it settled; the first winnable one answers at once.
    for (const Child& child : children) {
        if (solver.CanWinWithin(child.next, budget / 8 + 1).value_or(false)) {
            Tap(model, hint, child.key);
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
