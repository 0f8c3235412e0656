/*
 * Finds the next tap by replaying a known win on the level model first, and runs the search only
 * when that replay fails. Cells become key numbers, the taps so far are replayed from the start,
 * and the settled state that results goes to the hint. A finished level is answered before either
 * attempt.
 */
#include "Rules/LevelHint.h"

#include <algorithm>

#include "Rules/LevelHintSolver.h"

namespace Strongbox {

std::optional<int> KnownWinTap(const LevelModel& model, const LevelState& state, const std::vector<int>& knownWin) {
    LevelState board = state;
    std::optional<int> first;
    for (int key : knownWin) {
        if (board.outcome != LevelOutcome::Playing) break;
        // Keys already tapped are skipped: with key 2 gone, a win of 4, 2, 7 replays as 4, 7 and
        // gives 4. The range test must precede the shift.
        if (key < 0 || key >= int(model.Keys().size()) || !(board.onBoard >> key & 1)) continue;
        if (!model.CanTap(board, key)) return std::nullopt;
        if (!first) first = key;
        board = model.After(board, key);
    }
    return board.outcome == LevelOutcome::Won ? first : std::nullopt;
}

namespace {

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
    // A tap on a cell that had no key becomes -1, which CanTap rejects, so the hint is Refused.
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
    if (const std::optional<int> key = KnownWinTap(model, state, knownWin)) return Tap(model, hint, *key);
    HintSolver solver(model);
    const std::optional<int> key = solver.WinningTap(state, budget);
    hint.states = solver.StatesSeen();
    // No value means the budget ran out, and the answer keeps its default, GaveUp; -1 is a proof
    // that no win remains.
    if (!key) return hint;
    if (*key < 0) {
        hint.answer = LevelHint::Answer::NoWin;
        return hint;
    }
    return Tap(model, hint, *key);
}

std::optional<LevelState> SettledAfter(const LevelModel& model, const std::vector<int>& keys) {
    LevelState state = model.Start();
    for (int key : keys) {
        // After asserts CanTap, so the test comes first; it also refuses taps made once the level
        // has ended.
        if (!model.CanTap(state, key)) return std::nullopt;
        state = model.After(state, key);
    }
    return state;
}

}  // namespace Strongbox
