// Taps that come while the row is still busy: each case is the smallest board that shows what
// used to go wrong at that moment.
#include <gtest/gtest.h>

#include "Tests/Support/LevelRun.h"
#include "Tests/Support/PlayChecks.h"

using TestLevels::LevelRun;
using TestLevels::PlayChecks;
using TestLevels::RunChecked;
using TestLevels::RunUntilMergeStarts;
using TestLevels::TextLevel;

// The 5 stands free (only a None cell ahead of it) but has no floor to the front row, so it
// jumps straight in. Tapped while the merged 1 waits for its row pass and the 2 still sits two
// slots on, its own row pass packs the 2 into the slot that was free a moment ago: the 5 must
// take the slot left free after that pass, not overwrite the 2.
TEST(HastyTaps, KeyWithNoRouteDuringAMergeTakesAFreeSlotAndDropsNoKey) {
    LevelRun run(TextLevel({"0002o_",  //
                            "....5."},
                           4, {9}));
    PlayChecks checks;
    run.RunUntil(0.4);
    ASSERT_TRUE(run.Cell(4, 15)->clickActive);
    for (int x = 0; x < 4; ++x) run.Tap(x, 16);
    const double t0 = RunUntilMergeStarts(run, checks);
    ASSERT_FALSE(HasFatalFailure());

    RunChecked(run, checks, 0.8);  // the two merged keys have freed their slots
    ASSERT_EQ(run.Row(), (std::vector<int>{1, -1, -1, 2}));
    run.Tap(4, 15);
    EXPECT_EQ(run.Selection().count, 5);
    RunChecked(run, checks, t0 + 3.0 - run.Now());
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(run.Row(), (std::vector<int>{1, 2, 5, -1}));
    for (int s = 0; s < 3; ++s) {
        const Engine::Transform& key = run.Slot(s)->triggerKey->GetTransform();
        EXPECT_EQ(key.Parent(), &run.Slot(s)->GetTransform()) << "slot " << s;
        EXPECT_LT(glm::length(key.localPosition), 1e-3f) << "slot " << s;
    }
}

// Once the last lock has its key the level is won: taps during the safe's opening are refused,
// so they can no longer fill the row and lose it.
TEST(HastyTaps, TapsWhileTheSafeOpensCannotLoseAWonLevel) {
    LevelRun run(TextLevel({"301"}, 2, {3}));
    PlayChecks checks;
    run.RunUntil(0.4);
    run.Tap(0, 16);  // the 3 flies to its lock
    RunChecked(run, checks, 0.5);
    run.Tap(1, 16);
    RunChecked(run, checks, 0.3);
    run.Tap(2, 16);  // two keys would fill both slots and leave nothing to merge
    RunChecked(run, checks, 5.0);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(run.Selection().count, 1);
    EXPECT_EQ(run.Row(), (std::vector<int>{-1, -1}));
    EXPECT_EQ(run.Status().result, UIManager::Result::Won);
    EXPECT_EQ(run.Status().loseRequests, 0);
}

// The merged 1 rests in its slot with its new value for half a second before it is offered to
// its lock. A key that lands meanwhile (the 5: no route, it jumps straight in) sees a board with
// nothing left to tap and a lock still open, yet the level is not out of moves: it is won.
TEST(HastyTaps, KeyLandingWhileAMergedKeyWaitsForItsLockDoesNotLose) {
    LevelRun run(TextLevel({"000o",  //
                            "...5"},
                           4, {1}));
    PlayChecks checks;
    run.RunUntil(0.4);
    for (int x = 0; x < 3; ++x) run.Tap(x, 16);
    const double t0 = RunUntilMergeStarts(run, checks);
    RunChecked(run, checks, t0 + 0.55 - run.Now());
    run.Tap(3, 15);
    RunChecked(run, checks, 6.0);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(run.Status().loseRequests, 0);
    EXPECT_EQ(run.Status().result, UIManager::Result::Won);
}

// Between its new value (0.6 s) and its offer to the lock (1.1 s) the merged 1 is still part of
// a merge under way. Two quick taps fill the row meanwhile: the row is not stuck, because the 1
// is about to leave for its lock, and the level is won.
TEST(HastyTaps, RowFilledWhileAMergedKeyWaitsForItsLockIsNotStuck) {
    LevelRun run(TextLevel({"00056"}, 3, {1}));
    PlayChecks checks;
    run.RunUntil(0.4);
    for (int x = 0; x < 3; ++x) run.Tap(x, 16);
    const double t0 = RunUntilMergeStarts(run, checks);
    RunChecked(run, checks, t0 + 0.62 - run.Now());
    run.Tap(3, 16);
    run.Tap(4, 16);
    EXPECT_EQ(run.Selection().count, 5);
    RunChecked(run, checks, 6.0);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(run.Status().loseRequests, 0);
    EXPECT_EQ(run.Status().result, UIManager::Result::Won);
}
