// The solver's proofs on tiny boards: winnable, unwinnable, doomed first taps, shortest wins.
#include <gtest/gtest.h>

#include "Tests/Rules/PlainSearch.h"
#include "Tests/Tools/LevelTestBoards.h"
#include "Tools/LevelGenerator.h"
#include "Tools/LevelScorer.h"
#include "Rules/LevelSolver.h"

namespace Strongbox::Testing {
namespace {

TEST(LevelSolver, FindsAShortestWinThatReplaysToAWin) {
    // Goal 2 from three 1s, goal 3 from three 2s (the first 2 a merge makes is the goal's).
    const LevelModel model(Board("goals: 2 3\nslots: 5\nmap:\n1121\n0212\n"));
    LevelSolver solver(model);
    const LevelAnalysis analysis = solver.Analyse();
    ASSERT_TRUE(analysis.complete);
    ASSERT_TRUE(analysis.winnable);
    EXPECT_EQ(analysis.solution.size(), 6u);
    EXPECT_EQ(solver.Replay(analysis.solution), LevelOutcome::Won);
    EXPECT_EQ(analysis.doomedFirstTaps, 0);
}

TEST(LevelSolver, ProvesALevelUnwinnableWhenTheGoalKeysAreWalledIn) {
    // The 2s stand behind an Empty cell with None beside them: no flood ever reaches them.
    const LevelModel model(Board("goals: 1 3\nslots: 5\nleft: 0\nmap:\n11111\noo#oo\no222o\n"));
    LevelSolver solver(model);
    const LevelAnalysis analysis = solver.Analyse();
    EXPECT_TRUE(analysis.complete);
    EXPECT_FALSE(analysis.winnable);
    EXPECT_TRUE(analysis.solution.empty());
    EXPECT_EQ(analysis.doomedFirstTaps, analysis.firstTaps);
}

TEST(LevelSolver, CountsTheFirstTapsThatDoomTheLevel) {
    // Three slots: goal 1 takes a 1, goal 2 the merge of three more. A 5 in the row leaves room
    // for only two 1s, so both 5s doom the level as first taps; the 1s do not.
    const LevelModel model(Board("goals: 1 2\nslots: 3\nleft: 0\nmap:\n5511\n1111\n"));
    LevelSolver solver(model);
    const LevelAnalysis analysis = solver.Analyse();
    ASSERT_TRUE(analysis.winnable);
    EXPECT_EQ(analysis.firstTaps, 4);
    EXPECT_EQ(analysis.doomedFirstTaps, 2);
    EXPECT_GE(analysis.decisions, 1);
}

TEST(LevelSolver, ReplayRefusesATapOnAPassiveKey) {
    const LevelModel model(Board("goals: 1 2\nslots: 5\nleft: 0\nmap:\n1\n1\n"));
    const LevelSolver solver(model);
    EXPECT_EQ(solver.Replay({model.KeyAt(0, 15)}), std::nullopt);
    // Both 1s gone, the second in the row, goal 2 still open: nothing left to tap.
    EXPECT_EQ(solver.Replay({model.KeyAt(0, 16), model.KeyAt(0, 15)}), LevelOutcome::NoMoves);
}

TEST(LevelSolver, GivesUpCleanlyAtItsStateLimit) {
    const LevelModel model(Board("goals: 3 4\nslots: 7\nmap:\n1212\n2222\n1111\n"));
    LevelSolver solver(model, 3);
    const LevelAnalysis analysis = solver.Analyse();
    EXPECT_FALSE(analysis.complete);
    EXPECT_FALSE(analysis.winnable);
}

TEST(LevelSolver, AgreesWithAPlainSearchOnRandomBoards) {
    const SmallRecipe recipes[] = {
        {{2, 3}, 4, 3, 1, 1, 0, 1, 1},
        {{2, 4}, 3, 4, 1, 0, 2, 0, 2},
        {{1, 3, 4}, 5, 4, 1, 2, 0, 2, 1},
        {{3, 4}, 4, 3, 2, 0, 1, 1, 0},
        {{2, 3, 4, 5}, 4, 4, 1, 1, 1, 1, 1},
    };
    int winnable = 0, lost = 0;
    for (const SmallRecipe& recipe : recipes) {
        for (uint64_t seed = 1; seed <= 16; ++seed) {
            const LevelDesign level = SmallBoard(recipe, seed);
            const LevelModel model(level);
            LevelSolver solver(model);
            const LevelAnalysis analysis = solver.Analyse();
            ASSERT_TRUE(analysis.complete);
            PlainSearch plain(model);
            const LevelState start = model.Start();
            ASSERT_EQ(analysis.winnable, plain.CanWin(start)) << LevelAscii::Format(level);
            int doomed = 0;
            for (int key : model.TappableKeys(start)) doomed += !plain.CanWin(model.After(start, key));
            EXPECT_EQ(analysis.doomedFirstTaps, doomed) << LevelAscii::Format(level);
            if (analysis.winnable) {
                EXPECT_EQ(int(analysis.solution.size()), plain.ShortestWinLength()) << LevelAscii::Format(level);
                EXPECT_EQ(solver.Replay(analysis.solution), LevelOutcome::Won);
            }
            ++(analysis.winnable ? winnable : lost);
        }
    }
    // The sample holds both kinds of board.
    EXPECT_GT(winnable, 10);
    EXPECT_GT(lost, 10);
}

TEST(LevelModel, KeysOfOneValueOnSettledIslandsPlayAlike) {
    // Two islands parted by a None cell, every key free: tapping either 1 leaves states that
    // play alike.
    const LevelModel open(Board("goals: 3 4\nslots: 5\nleft: 0\nmap:\n12o12\n"));
    const LevelState start = open.Start();
    EXPECT_EQ(open.Canonical(open.After(start, KeyAt(open, 0, 16))), open.Canonical(open.After(start, KeyAt(open, 3, 16))));

    // With a passive 3 on the right island, where that island's keys stand still counts.
    const LevelModel walled(Board("goals: 3 4\nslots: 5\nleft: 0\nmap:\n12o12\n   3\n"));
    const LevelState first = walled.Start();
    const LevelState leftTwo = walled.Canonical(walled.After(first, KeyAt(walled, 1, 16)));
    const LevelState rightTwo = walled.Canonical(walled.After(first, KeyAt(walled, 4, 16)));
    EXPECT_FALSE(leftTwo == rightTwo);
}

TEST(LevelModel, BoundRulesOutStatesNoOrderCanWin) {
    // Goal 3 needs three 2s (or a 3); goal 4 three 3s.
    struct Case {
        const char* map;
        int slots;
        const char* goals;
        bool mayWin;
    };
    const Case cases[] = {
        {"222333\n", 5, "3 4", true},
        {"3333\n", 5, "3 4", true},     // goal 3 takes a 3, the other three merge into the 4
        {"22333\n", 5, "3 4", false},   // one 3 short of both
        {"2233\n", 5, "3 4", false},    // too few keys to feed both goals
        {"222555\n", 3, "3 4", false},  // no 3s, no merge can make a 4
    };
    for (const Case& c : cases) {
        const LevelModel model(Board(std::string("goals: ") + c.goals + "\nslots: " + std::to_string(c.slots) + "\nleft: 0\nmap:\n" + c.map));
        EXPECT_EQ(model.MayStillWin(model.Start()), c.mayWin) << c.map;
    }
    // Slots 4, goals 2 and 5: a stuck 9 and a stuck 8 in the row leave no room for the two 1s a
    // merge into the goal's 2 needs.
    const LevelModel tight(Board("goals: 2 5\nslots: 4\nleft: 0\nmap:\n98111444\n"));
    LevelState state = tight.Start();
    EXPECT_TRUE(tight.MayStillWin(state));
    state = tight.After(state, KeyAt(tight, 0, 16));
    EXPECT_TRUE(tight.MayStillWin(state));
    state = tight.After(state, KeyAt(tight, 1, 16));
    EXPECT_FALSE(tight.MayStillWin(state));
}

TEST(LevelScorer, ScoreIsTheShareOfRandomOrdersThatLoseAndRepeatsWithItsSeed) {
    const LevelDesign always = Board("goals: 2 3\nslots: 7\nmap:\n222\n111\n");
    EXPECT_EQ(LevelScorer::Score(always).difficulty.losses, 0);

    const LevelDesign tight = Board("goals: 1 2\nslots: 3\nleft: 0\nmap:\n5511\n1111\n");
    const LevelScore a = LevelScorer::Score(tight, 500, 7);
    const LevelScore b = LevelScorer::Score(tight, 500, 7);
    EXPECT_GT(a.difficulty.losses, 0);
    EXPECT_LT(a.difficulty.losses, 500);
    EXPECT_EQ(a.difficulty, b.difficulty);
    EXPECT_DOUBLE_EQ(a.difficulty.lossRate, a.difficulty.losses / 500.0);
}

TEST(LevelScorer, TapGapCoversTheSlowestMoveBeforeTheLast) {
    // Front-row keys 2, 2, 3, 3, 2, 1: the fifth tap merges the 2s into a 3 and the 3s into a 4.
    const LevelDesign level = Board("goals: 4 6\nslots: 6\nleft: 0\nmap:\n223321\n");
    const LevelModel model(level);
    EXPECT_EQ(LevelScorer::TapGapFor(model, {0, 1}), LevelScorer::BaseTapGap);
    // That chain settles after 0.675 + 2 x 1.117 s and the goal's hand-off of 0.31 s: 4 s.
    EXPECT_EQ(LevelScorer::TapGapFor(model, {0, 1, 2, 3, 4, 5}), 4.0);
    // The last tap's move needs no room after it.
    EXPECT_EQ(LevelScorer::TapGapFor(model, {0, 1, 2, 3, 4}), LevelScorer::BaseTapGap);
}

}  // namespace
}  // namespace Strongbox::Testing
