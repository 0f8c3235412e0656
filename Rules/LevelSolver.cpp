/*
 * Answers win questions by a memoised depth-first search over tap orders, which the other methods
 * build on: one follows remembered wins to list taps, one runs breadth first and asks the search
 * about each new state, and the decision counts ask it about side taps. They share one memo, keyed
 * by canonical states, and one overflow flag. While that flag is set, a false from the search
 * means unknown rather than lost, so callers check the flag before relying on a false.
 */
#include "Rules/LevelSolver.h"

#include <bit>

namespace Strongbox {

namespace {

constexpr int MaxChildren = MaxBoardKeys;

// Taps that claim a goal first, then those that leave the row emptier: a win, when there is
// one, tends to come sooner that way.
int Promise(const LevelState& state) { return 16 * std::popcount(unsigned(state.goalsClaimed)) - state.RowSize(); }

}  // namespace

LevelSolver::LevelSolver(const LevelModel& model, size_t stateLimit) : model_(model), stateLimit_(stateLimit) {}

bool LevelSolver::Search(const LevelState& reached) {
    if (reached.outcome == LevelOutcome::Won) return true;
    if (IsLoss(reached.outcome) || overflow_) return false;
    // Lookup and insertion both use the canonical form, so states that differ only in
    // interchangeable keys share one entry.
    const LevelState state = model_.Canonical(reached);
    if (const auto known = memo_.Find(state)) return *known;
    // Checked after the lookup, so states already remembered are still answered when the memo is
    // full.
    if (memo_.Size() >= stateLimit_) {
        overflow_ = true;
        return false;
    }

    bool win = false;
    if (model_.MayStillWin(state)) {
        LevelState children[MaxChildren];
        int promise[MaxChildren];
        int count = 0;
        // Clearing the lowest set bit steps through the keys in ascending order: 0b1100 yields key
        // 2, then 0b1000 yields key 3.
        for (uint64_t set = model_.TappableSet(state); set && !win; set &= set - 1) {
            const LevelState next = model_.After(state, std::countr_zero(set));
            if (next.outcome == LevelOutcome::Won) win = true;
            if (next.outcome != LevelOutcome::Playing) continue;
            // Insertion by promise, best first.
            int at = count++;
            const int p = Promise(next);
            // The strict comparison leaves equal promises in key order. One claimed goal with two
            // keys in the row gives 14, so it goes ahead of no goal and an empty row, which gives
            // 0.
            for (; at > 0 && promise[at - 1] < p; --at) {
                children[at] = children[at - 1];
                promise[at] = promise[at - 1];
            }
            children[at] = next;
            promise[at] = p;
        }
        for (int i = 0; i < count && !win && !overflow_; ++i) win = Search(children[i]);
    }
    // After an overflow a false is unproven, and storing it would pass for a proven loss in later
    // calls. States ruled out by the bound are stored too, as false.
    if (!overflow_) memo_.Insert(state, win);
    return win;
}

std::optional<bool> LevelSolver::CanWin(const LevelState& state) {
    const bool win = Search(state);
    if (overflow_) return std::nullopt;
    return win;
}

std::optional<bool> LevelSolver::CanWinWithin(const LevelState& state, size_t budget) {
    overflow_ = false;
    // The limit is absolute, so the budget is added to what is already remembered: 1000 states and
    // a budget of 50 stop the search at 1050.
    stateLimit_ = memo_.Size() + budget;
    const bool win = Search(state);
    if (overflow_) {
        overflow_ = false;
        return std::nullopt;
    }
    return win;
}

std::vector<int> LevelSolver::AnyWin(size_t budget) {
    LevelState state = model_.Start();
    if (!CanWinWithin(state, budget).value_or(false)) return {};
    // Every state on the way is remembered as winnable: follow one such child to the end.
    std::vector<int> taps;
    while (state.outcome == LevelOutcome::Playing) {
        int chosen = -1;
        for (int key : model_.TappableKeys(state)) {
            const LevelState next = model_.After(state, key);
            // The memo is asked with the canonical child, but the walk goes on from the state as
            // played, so the taps fit the real board.
            if (next.outcome == LevelOutcome::Won || (next.outcome == LevelOutcome::Playing &&
                                                      memo_.Find(model_.Canonical(next)).value_or(false))) {
                chosen = key;
                break;
            }
        }
        if (chosen < 0) return {};
        taps.push_back(chosen);
        state = model_.After(state, chosen);
    }
    return state.outcome == LevelOutcome::Won ? taps : std::vector<int>{};
}

// Breadth first over winnable states only, so the first win met is a shortest one. The nodes
// keep the states as played, so that their taps name real keys; states that play alike are
// entered once.
std::vector<int> LevelSolver::ShortestWin() {
    struct Node {
        LevelState state;
        int parent;
        int key;
    };
    std::vector<Node> nodes{{model_.Start(), -1, -1}};
    LevelStateTable seen;
    seen.Insert(model_.Canonical(nodes[0].state), true);
    for (size_t head = 0; head < nodes.size(); ++head) {
        // A copy, because push_back below may reallocate the nodes and leave a reference dangling.
        const LevelState state = nodes[head].state;
        for (int key : model_.TappableKeys(state)) {
            const LevelState next = model_.After(state, key);
            if (next.outcome == LevelOutcome::Won) {
                std::vector<int> taps{key};
                // Climbs from the current node to the root, whose parent is -1 and whose key is no
                // tap; the list comes out last tap first and is reversed on return.
                for (int n = int(head); nodes[n].parent >= 0; n = nodes[n].parent) taps.push_back(nodes[n].key);
                return {taps.rbegin(), taps.rend()};
            }
            // Insert runs before Search, so a state reached again is dropped without another
            // search, whether it was winnable or not.
            if (next.outcome != LevelOutcome::Playing || !seen.Insert(model_.Canonical(next), true) || !Search(next)) continue;
            nodes.push_back({next, int(head), key});
        }
        if (overflow_) break;
    }
    return {};
}

LevelAnalysis LevelSolver::Analyse() {
    LevelAnalysis analysis;
    const LevelState start = model_.Start();
    const auto startWins = CanWin(start);
    auto doomed = [&](const LevelState& from, int key) {
        const LevelState next = model_.After(from, key);
        return next.outcome != LevelOutcome::Won && (IsLoss(next.outcome) || !Search(next));
    };

    analysis.winnable = startWins.value_or(false);
    if (analysis.winnable) analysis.solution = ShortestWin();
    const std::vector<int> first = model_.TappableKeys(start);
    analysis.firstTaps = int(first.size());
    for (int key : first)
        if (doomed(start, key)) ++analysis.doomedFirstTaps;

    analysis.decisions = DecisionsAlong(analysis.solution);
    analysis.complete = !overflow_;
    analysis.states = memo_.Size();
    // Once the search has overflowed, unproven states count as doomed in the figures above, so all
    // of them are replaced by defaults.
    if (!analysis.complete) analysis = LevelAnalysis{.complete = false, .states = memo_.Size()};
    return analysis;
}

// Walks the taps from the start and counts the states at which some tappable key other than a
// winning one is `doomed`; a tap the rules refuse ends the walk.
template <class Doomed>
int LevelSolver::CountDecisions(const std::vector<int>& keys, Doomed doomed) {
    int decisions = 0;
    LevelState state = model_.Start();
    for (int tap : keys) {
        if (!model_.CanTap(state, tap)) break;
        for (int key : model_.TappableKeys(state)) {
            const LevelState next = model_.After(state, key);
            if (next.outcome != LevelOutcome::Won && (IsLoss(next.outcome) || doomed(next))) {
                ++decisions;
                // A state counts once, however many of its keys doom the level.
                break;
            }
        }
        state = model_.After(state, tap);
    }
    return decisions;
}

int LevelSolver::DecisionsWithin(const std::vector<int>& keys, size_t budget) {
    return CountDecisions(keys, [&](const LevelState& next) {
        // The bound costs no states, so it is tried first. A search that runs out gives nullopt,
        // which does not equal false, so that key is not counted.
        return !model_.MayStillWin(next) || CanWinWithin(next, budget) == std::optional<bool>(false);
    });
}

int LevelSolver::DecisionsAlong(const std::vector<int>& keys) {
    return CountDecisions(keys, [&](const LevelState& next) { return !Search(next); });
}

std::optional<LevelOutcome> LevelSolver::Replay(const std::vector<int>& keys) const {
    LevelState state = model_.Start();
    for (int key : keys) {
        if (!model_.CanTap(state, key)) return std::nullopt;
        state = model_.After(state, key);
    }
    return state.outcome;
}

}  // namespace Strongbox
