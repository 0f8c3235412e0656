// Play at a device's frame pace: long and uneven frames make the waits of routines run late by
// up to a frame each, so two routines due close together may resume in one frame, in the
// order they began. Each case is the smallest board that shows what used to go wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tests/Support/LevelRun.h"
#include "Tests/Support/PlayChecks.h"

using TestLevels::LevelRun;
using TestLevels::PlayChecks;
using TestLevels::RunChecked;
using TestLevels::RunUntilMergeStarts;
using TestLevels::TextLevel;

namespace {

struct Pace {
    const char* name;
    std::vector<double> steps;  // seconds of each frame, repeating
};

const std::vector<Pace>& Paces() {
    static const std::vector<Pace> paces = {
        {"60 fps", {1.0 / 60}},
        {"45 fps", {1.0 / 45}},
        {"25 fps", {0.04}},
        {"25/33/83 ms", {0.025, 0.033, 0.083}},
        {"95 ms", {0.095}},
    };
    return paces;
}

// Counts the red flashes of a slot: frames that end with it freshly red.
class FlashCount {
public:
    explicit FlashCount(const Grid* slot) : slot_(slot) {}
    void Frame() {
        const bool red = slot_->meshRenderer->GetMaterial()->color == slot_->flashRed;
        if (red && !wasRed_) ++count_;
        wasRed_ = red;
    }
    int Count() const { return count_; }

private:
    const Grid* slot_;
    bool wasRed_ = false;
    int count_ = 0;
};

}  // namespace

// The lock's close chain (five waits, 1.2 s) runs late under long frames and closes after the
// row's first finish check; the lock's own check then begins the finish and ends with the
// lock. The row's last check must still open the safe: a claimed level always shows its win.
TEST(FramePace, ClaimedLevelReachesItsWinAtAnyPace) {
    for (const Pace& pace : Paces()) {
        SCOPED_TRACE(pace.name);
        LevelRun run(TextLevel({"1"}, 3, {1}), pace.steps);
        PlayChecks checks;
        run.RunUntil(0.4);
        run.Tap(0, 16);
        RunChecked(run, checks, 8.0);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(run.Status().result, UIManager::Result::Won);
        EXPECT_EQ(run.Status().winRequests, 1);
    }
}

// A merged 1 leaves for its lock and frees its slot 0.3 s after the goal check; the row pass
// follows at 0.31 s. At 45 or 25 fps both fall in one frame, and the pass must still see the
// slot freed: the 2 moves up to the row's start, and with the 3's lock still open and nothing
// left to tap the level is lost by that pass, not seconds later.
TEST(FramePace, RowPassAfterAMergedKeyLeavesPacksTheRow) {
    for (const Pace& pace : Paces()) {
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
    for (const Pace& pace : Paces()) {
        SCOPED_TRACE(pace.name);
        LevelRun run(TextLevel({"01"}, 2, {5}), pace.steps);
        PlayChecks checks;
        FlashCount flashes(run.Slot(0));
        run.RunUntil(0.4);
        for (int frame = 0; frame < 200; ++frame) {
            if (frame == 0 || frame == 2) run.Press(frame / 2, 16);
            RunChecked(run, checks, 1e-3);
            ASSERT_FALSE(HasFatalFailure());
            flashes.Frame();
        }
        EXPECT_EQ(run.Status().result, UIManager::Result::Lost);
        EXPECT_EQ(flashes.Count(), 1);
        EXPECT_TRUE(run.AllReady());
    }
}
