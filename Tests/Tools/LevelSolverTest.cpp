// The solver's proofs on tiny boards: winnable, unwinnable, doomed first taps, shortest wins.
#include <gtest/gtest.h>

#include "Tests/Tools/LevelTestBoards.h"
#include "Tools/LevelScorer.h"
#include "Tools/LevelSolver.h"

namespace Strongbox::Testing {
namespace {

TEST(LevelSolver, FindsAShortestWinThatReplaysToAWin) {
    // Goal 2 from three 1s, goal 3 from three 2s (the first 2 a merge makes is the goal's).
    const LevelModel model(Board("goals: 2 3\nslots: 5\nmap:\n0212\n1121\n"));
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
    const LevelModel model(Board("goals: 1 3\nslots: 5\nleft: 0\nmap:\n_222_\n__#__\n11111\n"));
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
    const LevelModel model(Board("goals: 1 2\nslots: 3\nleft: 0\nmap:\n1111\n5511\n"));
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
    const LevelModel model(Board("goals: 3 4\nslots: 7\nmap:\n1111\n2222\n1212\n"));
    LevelSolver solver(model, 3);
    const LevelAnalysis analysis = solver.Analyse();
    EXPECT_FALSE(analysis.complete);
    EXPECT_FALSE(analysis.winnable);
}

TEST(LevelScorer, ScoreIsTheShareOfRandomOrdersThatLoseAndRepeatsWithItsSeed) {
    const LevelDesign always = Board("goals: 2 3\nslots: 7\nmap:\n111\n222\n");
    EXPECT_EQ(LevelScorer::Score(always).difficulty.losses, 0);

    const LevelDesign tight = Board("goals: 1 2\nslots: 3\nleft: 0\nmap:\n1111\n5511\n");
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
