// Play at a device's frame pace: long and uneven frames make the waits of routines run late by
// up to a frame each, so two routines due close together may resume in one frame, in the
// order they began. Each case is the smallest board that shows what used to go wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Tests/Support/FramePaces.h"
#include "Tests/Support/LevelRun.h"
#include "Tests/Support/PlayChecks.h"

using TestLevels::FramePace;
using TestLevels::LevelRun;
using TestLevels::PlayChecks;
using TestLevels::RunChecked;
using TestLevels::RunUntilMergeStarts;
using TestLevels::TextLevel;

namespace {

// The paces at which each fault showed, and the steady 60 fps of the design.
const std::vector<FramePace>& Paces() {
    static const std::vector<FramePace> paces = {
        {"60 fps", {1.0 / 60}},
        {"45 fps", {1.0 / 45}},
        {"25 fps", {0.04}},
        {"25/33/83 ms", {0.025, 0.033, 0.083}},
        {"95 ms", {0.095}},
    };
    return paces;
}

}  // namespace

// The lock's close chain (five waits, 1.2 s) runs late under long frames and closes after the
// row's first finish check; the lock's own check then begins the finish and ends with the
// lock. The row's last check must still open the safe: a claimed level always shows its win.
TEST(FramePace, ClaimedLevelReachesItsWinAtAnyPace) {
    for (const FramePace& pace : Paces()) {
        SCOPED_TRACE(pace.name);
        LevelRun run(TextLevel({"1"}, 3, {1}), pace.steps);
        PlayChecks checks;
        run.RunUntil(0.4);
        const double tapped = run.Now();
        run.Tap(0, 16);
        RunChecked(run, checks, 8.0);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(run.Status().result, UIManager::Result::Won);
        EXPECT_EQ(run.Status().winRequests, 1);
        // 3.5 s after the flight begins, each of its dozen waits up to a frame late: not the
        // flight's last check 1.25 s later.
        const double longest = *std::max_element(pace.steps.begin(), pace.steps.end());
        EXPECT_LT(run.Status().resultTime.value_or(99) - tapped, 3.5 + 12 * longest);
    }
}

// A merged 1 leaves for its lock and frees its slot 0.3 s after the goal check; the row pass
// follows at 0.31 s. At 45 or 25 fps both fall in one frame, and the pass must still see the
// slot freed: the 2 moves up to the row's start, and with the 3's lock still open and nothing
// left to tap the level is lost by that pass, not seconds later.
TEST(FramePace, RowPassAfterAMergedKeyLeavesPacksTheRow) {
    for (const FramePace& pace : Paces()) {
        SCOPED_TRACE(pace.name);
        LevelRun run(TextLevel({"0002"}, 4, {1, 3}), pace.steps);
        PlayChecks checks;
        run.RunUntil(0.4);
        for (int x = 0; x < 4; ++x) run.Tap(x, 16);
        const double t0 = RunUntilMergeStarts(run, checks);
        ASSERT_FALSE(HasFatalFailure());
        // The goal check at 1.1 s, the release at 1.4 s, the pass just after.
        RunChecked(run, checks, 1.8);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(run.Row(), (std::vector<int>{2, -1, -1, -1}));
        EXPECT_EQ(run.Status().result, UIManager::Result::Lost);
        EXPECT_LT(run.Status().resultTime.value_or(99) - t0, 1.8);
    }
}

// Two keys fill both slots with nothing to merge: the row is stuck as soon as the first has
// landed, while the second still walks. It flashes red once; the later landings of the same
// lost row do not flash it again.
TEST(FramePace, StuckRowFlashesOncePerLoss) {
    for (const FramePace& pace : Paces()) {
        SCOPED_TRACE(pace.name);
        LevelRun run(TextLevel({"01"}, 2, {5}), pace.steps);
        PlayChecks checks;
        run.RunUntil(0.4);
        for (int frame = 0; frame < 200; ++frame) {
            if (frame == 0 || frame == 2) run.Press(frame / 2, 16);
            RunChecked(run, checks, 1e-3);  // fails at a second flash
            ASSERT_FALSE(HasFatalFailure());
        }
        EXPECT_EQ(run.Status().result, UIManager::Result::Lost);
        EXPECT_EQ(run.Status().loseRequests, 1);  // the flash comes with each start
        EXPECT_TRUE(run.AllReady());
    }
}
