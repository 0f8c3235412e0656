/*
 * Decides by a depth-first search with a memo whether a board can still be won, and builds the
 * shortest win, the doomed first taps and the decision count on that answer. These share one memo
 * and one overflow flag, so a board settled for one question costs nothing in the next. Once the
 * flag is set, a false from Search may only mean that it stopped, so results must be read together
 * with the flag. Replay needs neither and just steps the model.
 */
#include "Tools/LevelSolver.h"

#include <unordered_set>

namespace Strongbox {

LevelSolver::LevelSolver(const LevelModel& model, size_t stateLimit) : model_(model), stateLimit_(stateLimit) {}

bool LevelSolver::Search(const LevelState& state) {
    if (state.outcome == LevelOutcome::Won) return true;
    // The flag is tested before the memo, so after an overflow even settled boards answer false.
    if (IsLoss(state.outcome) || overflow_) return false;
    if (auto it = memo_.find(state); it != memo_.end()) return it->second;
    if (memo_.size() >= stateLimit_) {
        overflow_ = true;
        return false;
    }
    bool win = false;
    for (int key : model_.TappableKeys(state)) {
        if (Search(model_.After(state, key))) {
            win = true;
            break;
        }
    }
    // A result reached after the overflow may rest on branches that were cut off, so it is not
    // remembered.
    if (!overflow_) memo_.emplace(state, win);
    return win;
}

std::optional<bool> LevelSolver::CanWin(const LevelState& state) {
    const bool win = Search(state);
    // The flag outlasts a single call: an overflow in an earlier search also makes this answer
    // nullopt.
    if (overflow_) return std::nullopt;
    return win;
}

// Breadth first over winnable states only, so the first win met is a shortest one.
std::vector<int> LevelSolver::ShortestWin() {
    struct Node {
        LevelState state;
        int parent;
        int key;
    };
    std::vector<Node> nodes{{model_.Start(), -1, -1}};
    std::unordered_set<LevelState, LevelStateHash> seen{nodes[0].state};
    for (size_t head = 0; head < nodes.size(); ++head) {
        // Copied, because push_back below may move the nodes; parents are kept as indices for the
        // same reason.
        const LevelState state = nodes[head].state;
        for (int key : model_.TappableKeys(state)) {
            const LevelState next = model_.After(state, key);
            if (next.outcome == LevelOutcome::Won) {
                std::vector<int> taps{key};
                // The start has parent -1 and no key, so the walk ends before it. Keys are
                // gathered last to first: for taps a, b and winning c the list is c, b, a, and it
                // is returned reversed.
                for (int n = int(head); nodes[n].parent >= 0; n = nodes[n].parent) taps.push_back(nodes[n].key);
                return {taps.rbegin(), taps.rend()};
            }
            if (next.outcome != LevelOutcome::Playing || !seen.insert(next).second || !Search(next)) continue;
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
    analysis.states = memo_.size();
    // Doomed taps and decisions counted after an overflow could include boards that were merely
    // not searched, so everything but the state count is thrown away.
    if (!analysis.complete) analysis = LevelAnalysis{.complete = false, .states = memo_.size()};
    return analysis;
}

int LevelSolver::DecisionsAlong(const std::vector<int>& keys) {
    int decisions = 0;
    LevelState state = model_.Start();
    for (int tap : keys) {
        if (!model_.CanTap(state, tap)) break;
        for (int key : model_.TappableKeys(state)) {
            const LevelState next = model_.After(state, key);
            // A board counts once however many of its taps lose: three doomed taps out of five are
            // still one decision.
            if (next.outcome != LevelOutcome::Won && (IsLoss(next.outcome) || !Search(next))) {
                ++decisions;
                break;
            }
        }
        state = model_.After(state, tap);
    }
    return decisions;
}

std::optional<LevelOutcome> LevelSolver::Replay(const std::vector<int>& keys) const {
    LevelState state = model_.Start();
    for (int key : keys) {
        // An illegal tap gives nullopt, which callers can tell from a legal order that ends
        // without a win.
        if (!model_.CanTap(state, key)) return std::nullopt;
        state = model_.After(state, key);
    }
    return state.outcome;
}

}  // namespace Strongbox
