#pragma once
// The search behind a hint: from any settled board of a level, a proven next tap or a proof that
// no win remains, quickly enough to answer in play.
//
//   HintSolver solver(model);
//   std::optional<int> tap = solver.WinningTap(board, /*budget*/ 20'000);
//   if (!tap) ...             // the budget ran out: ask again, the search goes on where it was
//   else if (*tap < 0) ...    // no order of taps wins from this board
//   else point at model.Keys()[*tap];
//
// A depth-first search over the model's canonical settled states, with every verdict remembered,
// that gives up on a board early in two ways. A count bound: the row must hold two keys of every
// value of the merge chain that makes a lock's key, beside the keys that can never leave it. And
// a relaxed game, the same level with every key free from the start: where even that game has no
// win left, the real one has none either. The relaxed game's states are only counts of values, so
// its own search is small, and it proves most dead ends at once. Every move of both comes from
// the level model (LevelModel::After), the rules' own.
#include <cstddef>
#include <optional>
#include <vector>

#include "Rules/LevelModel.h"
#include "Rules/LevelStateTable.h"

namespace Strongbox {

class HintSolver {
public:
    // States one relaxed question may add before the board is searched on as if it might win.
    static constexpr size_t RelaxedBudget = 5'000;

    explicit HintSolver(const LevelModel& model);

    // Whether a win remains from this board, adding at most `budget` states to what the search
    // remembers; nullopt when the budget ran out first. What it proved stays remembered.
    std::optional<bool> CanWin(const LevelState& state, size_t budget);
    // The first tap in the search's order that keeps a win: -1 when none does; nullopt when the
    // budget ran out first.
    std::optional<int> WinningTap(const LevelState& state, size_t budget);
    // States remembered, of the level and of its relaxed game.
    size_t StatesSeen() const { return memo_.Size() + relaxedMemo_.Size(); }

private:
    bool Search(const LevelState& reached);
    bool RelaxedSearch(const LevelState& reached);
    bool RelaxedMayWin(const LevelState& state);
    LevelState Relaxed(const LevelState& state) const;
    // The children worth searching, best first; a winning tap alone when there is one.
    int Children(const LevelState& state, int* keys, LevelState* children) const;

    const LevelModel& model_;
    LevelModel relaxed_;
    std::vector<uint64_t> relaxedKeysOfValue_;  // relaxed keys of each value, lowest-numbered first
    LevelStateTable memo_;
    LevelStateTable relaxedMemo_;
    size_t limit_ = 0;
    size_t relaxedLimit_ = 0;
    bool overflow_ = false;
    bool relaxedOverflow_ = false;
};

// The row's count bound on any model's state: false when some open lock's key can no longer be
// made for want of room in the row (the keys that can never leave it, and two keys of each value
// of the merge chain that must make it). True proves nothing.
bool RowHasRoomToWin(const LevelModel& model, const LevelState& state);

}  // namespace Strongbox
