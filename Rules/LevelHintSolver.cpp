#include "Rules/LevelHintSolver.h"

#include <algorithm>
#include <array>
#include <bit>

#include "Rules/RowRules.h"

namespace Strongbox {

namespace {

constexpr int ValueCount = MaxKeyValue + 1;
constexpr int RelaxedColumns = 16;

// The level with every key standing free on one open floor, in value order: the relaxed game,
// in which only how many keys of each value are left matters.
LevelBoard RelaxedBoard(const LevelModel& model) {
    LevelBoard board;
    board.columns = RelaxedColumns;
    board.rows = MinRows;
    board.mergeSlots = model.Level().mergeSlots;
    board.goals = model.Level().goals;
    std::vector<int> values;
    for (const LevelModel::KeySpot& key : model.Keys()) values.push_back(key.value);
    std::sort(values.begin(), values.end());
    for (size_t i = 0; i < values.size(); ++i)
        board.cells.push_back({int(i) % RelaxedColumns, FrontRow - int(i) / RelaxedColumns, GridStates::Key, values[i]});
    return board;
}

std::array<int, ValueCount> OnBoardByValue(const LevelModel& model, const LevelState& state) {
    std::array<int, ValueCount> count{};
    for (uint64_t set = state.onBoard; set; set &= set - 1) ++count[size_t(model.Keys()[size_t(std::countr_zero(set))].value)];
    return count;
}

// Taps that claim a lock first, then those that leave the row emptier, then those that free
// more keys: a win, when there is one, tends to come soonest that way.
int Promise(const LevelState& before, const LevelState& after) {
    const int claimed = std::popcount(unsigned(after.goalsClaimed)) - std::popcount(unsigned(before.goalsClaimed));
    const int freed = std::popcount(after.active & after.onBoard) - std::popcount(before.active & before.onBoard);
    return 1024 * claimed - 64 * after.RowSize() + freed;
}

}  // namespace

bool RowHasRoomToWin(const LevelModel& model, const LevelState& state) {
    const std::array<int, ValueCount> board = OnBoardByValue(model, state);
    std::array<int, ValueCount> open{};
    int highestOpen = -1;
    for (int g = 0; g < model.GoalCount(); ++g) {
        if (state.goalsClaimed >> g & 1) continue;
        const int value = model.Level().goals[size_t(g)];
        ++open[size_t(value)];
        highestOpen = std::max(highestOpen, value);
    }
    // The most keys of each value there can ever be: those left, and what merges from below
    // could make once the open locks of that value took theirs.
    std::array<int, ValueCount> ever{};
    int carried = 0;
    for (int v = 0; v < ValueCount; ++v) {
        ever[size_t(v)] = board[size_t(v)] + state.RowCount(v) + carried;
        carried = RowRules::CanMerge(v) ? std::max(0, ever[size_t(v)] - open[size_t(v)]) / RowRules::MergeSize : 0;
    }
    // Keys that never leave the row: those no third key of their value can ever join, and those
    // above every open lock, which leave only by merging into a key that stays in their place.
    int staying = 0;
    bool aboveEveryLock = false;
    for (int v = 0; v < ValueCount; ++v) {
        if (!state.RowCount(v)) continue;
        if (v > highestOpen)
            aboveEveryLock = true;
        else if (!RowRules::Merges(v, ever[size_t(v)]))
            staying += state.RowCount(v);
    }
    staying += aboveEveryLock ? 1 : 0;
    // A lock whose value no key left has is fed by a chain of merges set off by one tap of a key
    // no higher than the best value left below it: just before that tap the row holds two keys of
    // every value of the chain, and the tap needs a free slot.
    for (int g = 0; g < ValueCount; ++g) {
        if (!open[size_t(g)] || board[size_t(g)]) continue;
        int best = g - 1;
        while (best >= 0 && !board[size_t(best)] && !state.RowCount(best)) --best;
        if (best < 0) return false;
        if (staying + (RowRules::MergeSize - 1) * (g - best) >= model.Level().mergeSlots) return false;
    }
    return true;
}

HintSolver::HintSolver(const LevelModel& model) : model_(model), relaxed_(RelaxedBoard(model)) {
    relaxedKeysOfValue_.assign(ValueCount, 0);
    for (int k = 0; k < int(relaxed_.Keys().size()); ++k) relaxedKeysOfValue_[size_t(relaxed_.Keys()[size_t(k)].value)] |= 1ull << k;
}

LevelState HintSolver::Relaxed(const LevelState& state) const {
    LevelState relaxed = state;
    const std::array<int, ValueCount> count = OnBoardByValue(model_, state);
    relaxed.onBoard = 0;
    for (int v = 0; v < ValueCount; ++v) {
        uint64_t keys = relaxedKeysOfValue_[size_t(v)];
        for (int left = count[size_t(v)]; left > 0; --left) {
            relaxed.onBoard |= keys & (~keys + 1);
            keys &= keys - 1;
        }
    }
    relaxed.active = relaxed.onBoard;
    return relaxed;
}

bool HintSolver::RelaxedSearch(const LevelState& reached) {
    if (reached.outcome == LevelOutcome::Won) return true;
    if (IsLoss(reached.outcome)) return false;
    if (relaxedOverflow_) return true;
    const LevelState state = relaxed_.Canonical(reached);
    if (const auto known = relaxedMemo_.Find(state)) return *known;
    if (relaxedMemo_.Size() >= relaxedLimit_ || StatesSeen() >= limit_) {
        relaxedOverflow_ = true;
        return true;
    }
    bool win = false;
    if (relaxed_.MayStillWin(state) && RowHasRoomToWin(relaxed_, state)) {
        // Free keys of one value play alike: one tap of each value.
        uint32_t valuesTried = 0;
        for (uint64_t set = relaxed_.TappableSet(state); set && !win; set &= set - 1) {
            const int key = std::countr_zero(set);
            const int value = relaxed_.Keys()[size_t(key)].value;
            if (valuesTried >> value & 1) continue;
            valuesTried |= 1u << value;
            win = RelaxedSearch(relaxed_.After(state, key));
            if (relaxedOverflow_) return true;
        }
    }
    relaxedMemo_.Insert(state, win);
    return win;
}

bool HintSolver::RelaxedMayWin(const LevelState& state) {
    relaxedOverflow_ = false;
    relaxedLimit_ = relaxedMemo_.Size() + RelaxedBudget;
    const bool win = RelaxedSearch(Relaxed(state));
    if (relaxedOverflow_ && StatesSeen() >= limit_) overflow_ = true;
    return win;
}

int HintSolver::Children(const LevelState& state, int* keys, LevelState* children) const {
    int promise[MaxBoardKeys];
    int count = 0;
    for (uint64_t set = model_.TappableSet(state); set; set &= set - 1) {
        const int key = std::countr_zero(set);
        const LevelState next = model_.After(state, key);
        if (next.outcome == LevelOutcome::Won) {
            keys[0] = key;
            children[0] = next;
            return 1;
        }
        if (next.outcome != LevelOutcome::Playing) continue;
        const int p = Promise(state, next);
        int at = count++;
        for (; at > 0 && promise[at - 1] < p; --at) {
            keys[at] = keys[at - 1];
            children[at] = children[at - 1];
            promise[at] = promise[at - 1];
        }
        keys[at] = key;
        children[at] = next;
        promise[at] = p;
    }
    return count;
}

bool HintSolver::Search(const LevelState& reached) {
    if (reached.outcome == LevelOutcome::Won) return true;
    if (IsLoss(reached.outcome) || overflow_) return false;
    const LevelState state = model_.Canonical(reached);
    if (const auto known = memo_.Find(state)) return *known;
    if (StatesSeen() >= limit_) {
        overflow_ = true;
        return false;
    }
    bool win = false;
    if (model_.MayStillWin(state) && RowHasRoomToWin(model_, state) && RelaxedMayWin(state) && !overflow_) {
        int keys[MaxBoardKeys];
        LevelState children[MaxBoardKeys];
        const int count = Children(state, keys, children);
        for (int i = 0; i < count && !win && !overflow_; ++i) win = Search(children[i]);
    }
    if (!overflow_) memo_.Insert(state, win);
    return win;
}

std::optional<bool> HintSolver::CanWin(const LevelState& state, size_t budget) {
    overflow_ = false;
    limit_ = StatesSeen() + budget;
    const bool win = Search(state);
    if (overflow_) return std::nullopt;
    return win;
}

std::optional<int> HintSolver::WinningTap(const LevelState& state, size_t budget) {
    if (state.outcome != LevelOutcome::Playing) return -1;
    overflow_ = false;
    limit_ = StatesSeen() + budget;
    int keys[MaxBoardKeys];
    LevelState children[MaxBoardKeys];
    const int count = Children(state, keys, children);
    for (int i = 0; i < count; ++i) {
        if (Search(children[i])) return keys[i];
        if (overflow_) return std::nullopt;
    }
    return -1;
}

}  // namespace Strongbox
