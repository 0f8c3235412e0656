#pragma once
// The plain search that the solvers' shortcuts must agree with: every state as played, no bound,
// no canonical form, every verdict remembered; and the small generated boards they are compared on.
//
//   const LevelDesign level = SmallBoard({{2, 3}, 4, 3, 1, 1, 0, 1, 1}, /*seed*/ 7);
//   const LevelModel model(level);
//   PlainSearch plain(model);
//   for (const LevelState& board : plain.Reachable()) EXPECT_EQ(fast.CanWin(board), plain.CanWin(board));
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Rules/LevelModel.h"
#include "Tools/LevelGenerator.h"

namespace Strongbox::Testing {

class PlainSearch {
public:
    explicit PlainSearch(const LevelModel& model) : model_(model) {}

    bool CanWin(const LevelState& state) {
        if (state.outcome != LevelOutcome::Playing) return state.outcome == LevelOutcome::Won;
        if (auto it = memo_.find(state); it != memo_.end()) return it->second;
        bool win = false;
        for (int key : model_.TappableKeys(state))
            if ((win = CanWin(model_.After(state, key)))) break;
        memo_.emplace(state, win);
        return win;
    }

    int ShortestWinLength() {
        std::vector<LevelState> layer{model_.Start()};
        std::unordered_set<LevelState, LevelStateHash> seen(layer.begin(), layer.end());
        for (int depth = 1; !layer.empty(); ++depth) {
            std::vector<LevelState> next;
            for (const LevelState& state : layer)
                for (int key : model_.TappableKeys(state)) {
                    const LevelState after = model_.After(state, key);
                    if (after.outcome == LevelOutcome::Won) return depth;
                    if (after.outcome == LevelOutcome::Playing && seen.insert(after).second) next.push_back(after);
                }
            layer = std::move(next);
        }
        return 0;
    }

    // Every settled board still in play that some order of taps reaches from the start.
    std::vector<LevelState> Reachable() const {
        std::vector<LevelState> boards;
        std::unordered_set<LevelState, LevelStateHash> seen;
        const LevelState start = model_.Start();
        if (start.outcome == LevelOutcome::Playing) boards.push_back(start), seen.insert(start);
        for (size_t head = 0; head < boards.size(); ++head)
            for (int key : model_.TappableKeys(boards[head])) {
                const LevelState after = model_.After(boards[head], key);
                if (after.outcome == LevelOutcome::Playing && seen.insert(after).second) boards.push_back(after);
            }
        return boards;
    }

private:
    const LevelModel& model_;
    std::unordered_map<LevelState, bool, LevelStateHash> memo_;
};

// A board of the generator's features, small enough for the plain search: walls part the floor
// into islands, decoys and chains strain the row.
struct SmallRecipe {
    std::vector<int> goals;
    int slots, width, chain, empty, clear, none, decoys;
};

inline LevelDesign SmallBoard(const SmallRecipe& small, uint64_t seed) {
    LevelRecipe recipe;
    recipe.goals = small.goals;
    recipe.slots = small.slots;
    recipe.width = small.width;
    recipe.chain = small.chain;
    recipe.empty = small.empty;
    recipe.clear = small.clear;
    recipe.none = small.none;
    recipe.decoys = small.decoys;
    return LevelGenerator::Build(recipe, seed);
}

}  // namespace Strongbox::Testing
