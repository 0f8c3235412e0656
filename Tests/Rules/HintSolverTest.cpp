// The hint search: its proofs agree with a plain search on every board of small levels, its row
// bound sees the room a merge chain needs, and hints followed from boards of shipped levels win.
#include <gtest/gtest.h>

#include "Tests/Rules/PlainSearch.h"
#include "Tests/Tools/LevelTestBoards.h"
#include "Tools/LevelCurve.h"
#include "Tools/LevelScorer.h"
#include "Rules/LevelHint.h"
#include "Rules/LevelHintSolver.h"
#include "Rules/LevelSolver.h"

namespace Strongbox::Testing {
namespace {

constexpr size_t Unbounded = 50'000'000;

TEST(HintSolver, AgreesWithAPlainSearchOnEveryBoardOfSmallLevels) {
    // Some with chains of merges and decoys in a short row, where the row bound and the relaxed
    // game cut the search short.
    const SmallRecipe recipes[] = {
        {{2, 3}, 4, 3, 1, 1, 0, 1, 1},
        {{1, 3, 4}, 5, 4, 1, 2, 0, 2, 1},
        {{3, 4}, 4, 3, 2, 0, 1, 1, 0},
        {{2, 3, 4, 5}, 4, 4, 1, 1, 1, 1, 1},
        {{3, 5}, 5, 3, 2, 1, 0, 0, 2},
    };
    int winnable = 0, lost = 0;
    for (const SmallRecipe& recipe : recipes) {
        for (uint64_t seed = 1; seed <= 6; ++seed) {
            const LevelDesign level = SmallBoard(recipe, seed);
            const LevelModel model(level);
            PlainSearch plain(model);
            HintSolver solver(model);
            for (const LevelState& board : plain.Reachable()) {
                const bool wins = plain.CanWin(board);
                ASSERT_EQ(solver.CanWin(board, Unbounded), std::optional<bool>(wins)) << LevelAscii::Format(level);
                const std::optional<int> tap = solver.WinningTap(board, Unbounded);
                ASSERT_TRUE(tap);
                EXPECT_EQ(*tap >= 0, wins);
                if (*tap >= 0) {
                    EXPECT_TRUE(plain.CanWin(model.After(board, *tap))) << LevelAscii::Format(level);
                }
                ++(wins ? winnable : lost);
            }
        }
    }
    // The sample holds both kinds of board.
    EXPECT_GT(winnable, 100);
    EXPECT_GT(lost, 100);
}

TEST(HintSolver, RowBoundSeesTheRoomAMergeChainNeeds) {
    // Locks of 5 from 3s: just before the tap that sets the chain off, the row holds two 3s and two
    // 4s. A 7 above every lock never leaves the row; a 1 that no third 1 can join never does.
    struct Case {
        const char* map;
        int slots;
        int firstTaps;  // keys of the front row tapped first, from the left
        bool room;
    };
    const Case cases[] = {
        {"333333333\n", 5, 0, true},
        {"7333333333\n", 5, 1, false},  // the 7 and the chain's four fill five slots
        {"7333333333\n", 6, 1, true},
        {"1113333333\n", 5, 1, true},   // two more 1s may still join it and make a 2
        {"1133333333\n", 5, 1, false},  // only two 1s in all: the first stays for good
        {"4333333\n", 5, 1, true},      // a 4 left: the chain starts one value higher
    };
    for (const Case& c : cases) {
        const LevelModel model(Board("goals: 5 5\nslots: " + std::to_string(c.slots) + "\nleft: 0\nmap:\n" + c.map));
        LevelState state = model.Start();
        for (int x = 0; x < c.firstTaps; ++x) state = model.After(state, KeyAt(model, x, 16));
        EXPECT_EQ(RowHasRoomToWin(model, state), c.room) << c.map << " slots " << c.slots;
    }
}

// The shipped level with the most keys, the last of them on a tie.
int LargestShippedLevel() {
    int largest = 1, keys = 0;
    for (int n = 1; n <= LevelCurve::LevelCount(); ++n)
        if (const int k = ShippedDesign(n).KeyCount(); k >= keys) largest = n, keys = k;
    return largest;
}

// Hints followed from this board to the end of the level, each from the board the last left.
LevelOutcome FollowHints(const LevelModel& model, LevelState state) {
    HintSolver solver(model);
    while (state.outcome == LevelOutcome::Playing) {
        const std::optional<int> tap = solver.WinningTap(state, LevelHint::DefaultBudget);
        if (!tap || *tap < 0 || !model.CanTap(state, *tap)) break;
        state = model.After(state, *tap);
    }
    return state.outcome;
}

TEST(LevelHint, FollowingTheHintsFromAnyBoardOfAShippedLevelWinsWhenAWinRemains) {
    // Small levels, where every "no win" is checked by the whole search, and large ones where
    // the hints' earlier search gave up on boards of random plays.
    constexpr int Plays = 3;
    constexpr int SmallBoard = 24;  // keys: the whole search proves "no win" in moments
    for (int number : {12, 30, 80, 111, 129, 140, LargestShippedLevel()}) {
        const LevelDesign level = ShippedDesign(number);
        const LevelModel model(level);
        int wins = 0, lost = 0;
        for (int play = 0; play < Plays; ++play) {
            const std::vector<int> order = LevelScorer::RandomOrder(model, 1000 * uint64_t(number) + uint64_t(play));
            LevelState board = model.Start();
            for (int key : order) {
                const LevelHint hint = HintFrom(model, board);
                ASSERT_NE(hint.answer, LevelHint::Answer::GaveUp) << "level " << number << " play " << play;
                if (hint.answer == LevelHint::Answer::Tap) {
                    ++wins;
                    EXPECT_EQ(FollowHints(model, board), LevelOutcome::Won) << "level " << number << " play " << play;
                } else {
                    ++lost;
                    if (level.KeyCount() <= SmallBoard) {
                        EXPECT_EQ(LevelSolver(model).CanWin(board), std::optional<bool>(false)) << "level " << number;
                    }
                }
                board = model.After(board, key);
            }
        }
        EXPECT_GT(wins, 0) << "level " << number;
    }
}

}  // namespace
}  // namespace Strongbox::Testing
