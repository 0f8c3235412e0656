#pragma once
// Proves a level winnable (or not) by searching its tap orders, with every settled state
// remembered once.
//
//   LevelModel model(level);
//   LevelSolver solver(model);
//   LevelAnalysis analysis = solver.Analyse();
//   if (analysis.winnable) use(analysis.solution);  // a shortest winning tap sequence
//
// CanWin is a depth-first search with a memo of every state met; the shortest solution is a
// breadth-first search that only enters states CanWin has proven winnable. Both work on the
// model's canonical states (keys of one value on islands with no passive key left are
// interchangeable) and drop states the model's bound rules out (LevelModel::MayStillWin).
#include <cstddef>
#include <optional>
#include <vector>

#include "Rules/LevelModel.h"
#include "Rules/LevelStateTable.h"

namespace Strongbox {

struct LevelAnalysis {
    bool complete = true;   // false: the search met its state limit and proved nothing
    bool exhaustive = true;  // false: proven by a winning order; doomed taps and decisions are lower bounds
    bool winnable = false;
    std::vector<int> solution;  // keys in tap order
    int firstTaps = 0;
    int doomedFirstTaps = 0;  // first taps after which no win is reachable
    int decisions = 0;        // states along the solution where some tap dooms the level
    size_t states = 0;        // settled states the search remembered
};

class LevelSolver {
public:
    static constexpr size_t DefaultStateLimit = 6'000'000;

    explicit LevelSolver(const LevelModel& model, size_t stateLimit = DefaultStateLimit);

    LevelAnalysis Analyse();
    // nullopt when the state limit was reached before the answer was known.
    std::optional<bool> CanWin(const LevelState& state);
    // CanWin within a budget of newly remembered states: nullopt when it ran out. What earlier
    // calls proved stays remembered, so a run of bounded calls shares its work.
    std::optional<bool> CanWinWithin(const LevelState& state, size_t budget);
    // A win from the start by the depth-first search's own order (not the shortest), within the
    // budget; empty when none was found.
    std::vector<int> AnyWin(size_t budget);
    // How many states along these taps have a tappable key that provably dooms the level, each
    // proof within `budget` states: a lower bound of the decisions where full search is too dear.
    int DecisionsWithin(const std::vector<int>& keys, size_t budget);
    // States along these taps (from the start) at which some tappable key dooms the level.
    int DecisionsAlong(const std::vector<int>& keys);
    // Plays the taps from the start: the outcome, or nullopt when a tap was not allowed.
    std::optional<LevelOutcome> Replay(const std::vector<int>& keys) const;
    size_t StatesSeen() const { return memo_.Size(); }

private:
    bool Search(const LevelState& state);
    std::vector<int> ShortestWin();
    template <class Doomed>
    int CountDecisions(const std::vector<int>& keys, Doomed doomed);

    const LevelModel& model_;
    size_t stateLimit_;
    bool overflow_ = false;
    LevelStateTable memo_;
};

}  // namespace Strongbox
