// The frame-rate watchdog: its verdict on both sides of 28 frames per second, the stored slow
// verdict that skips later measurements, real frame time against the time scale, and the pause
// while time stands still.
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Scene/App.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Store/Store.h"
#include "Engine/Time/Time.h"
#include "Scripts/Services/OptimizationManager.h"

namespace {

using namespace Engine;

class Watchdog : public testing::Test {
protected:
    void SetUp() override { Store::Close(); }
    void TearDown() override { Store::Close(); }
    OptimizationManager& Start() {
        app.AddScene("Start", [](Scene&) { SceneObject::Create("OptimizationManager")->AddComponent<OptimizationManager>(); });
        app.LoadScene(0);
        app.Frame(1.0 / 60);
        return *OptimizationManager::Instance;
    }
    void Run(double seconds, double frame) {
        for (double t = 0; t < seconds - 1e-9; t += frame) app.Frame(frame);
    }
    App app;
};

TEST_F(Watchdog, MeanBelowTwentyEightIsSlowAndStoredExactlyTwentyEightIsNot) {
    struct Case {
        std::vector<float> samples;
        bool slow;
    };
    const Case cases[] = {
        {{27.9f, 27.9f, 27.9f, 27.9f, 27.9f, 27.9f, 27.9f, 27.9f, 27.9f, 27.9f}, true},
        {{20, 36, 28, 28, 28, 28, 28, 28, 28, 26.5f}, true},  // mean 27.85
        {{28, 28, 28, 28, 28, 28, 28, 28, 28, 28}, false},
        {{60, 0, 0, 0, 0, 0, 0, 0, 0, 220}, false},  // mean 28.0
    };
    for (const Case& c : cases) {
        Store::Close();
        App local;
        local.AddScene("Start", [](Scene&) { SceneObject::Create("OptimizationManager")->AddComponent<OptimizationManager>(); });
        local.LoadScene(0);
        local.Frame(1.0 / 60);
        OptimizationManager& watchdog = *OptimizationManager::Instance;
        watchdog.frameDeltaTimeArray.fill(0.0f);
        EXPECT_GE(watchdog.CalculateFPS(), OptimizationManager::MinFrameRate) << "frames of no time are no slow device";
        std::copy(c.samples.begin(), c.samples.end(), watchdog.lastFPSValues.begin());
        watchdog.CheckFPSValues();
        EXPECT_TRUE(watchdog.isFPSControlDone);
        EXPECT_EQ(watchdog.isFPSBelowMinValue, c.slow) << c.samples[0];
        EXPECT_EQ(Store::HasKey(OptimizationManager::StoreKey), c.slow);
        if (c.slow) {
            EXPECT_EQ(Store::GetInt(OptimizationManager::StoreKey), 1);
        }
    }
}

// Real frame time decides, whatever the time scale; the verdict comes 13 s after the first frame.
TEST_F(Watchdog, MeasuresTheRealFrameRateAndDecidesThirteenSecondsIn) {
    struct Case {
        double frame;  // real seconds per frame
        float scale;
        bool slow;
        float fps;
    };
    for (const Case& c : {Case{1.0 / 20, 1.0f, true, 20.0f}, Case{1.0 / 60, 1.0f, false, 60.0f}, Case{1.0 / 60, 2.0f, false, 60.0f}}) {
        Store::Close();
        App local;
        local.AddScene("Start", [](Scene&) { SceneObject::Create("OptimizationManager")->AddComponent<OptimizationManager>(); });
        local.LoadScene(0);
        local.Frame(c.frame);
        OptimizationManager& watchdog = *OptimizationManager::Instance;
        Time::SetScale(c.scale);
        const double scaledVerdict = 13.0;
        while (Time::Now() + c.frame * c.scale * 1.5 < scaledVerdict) local.Frame(c.frame);
        EXPECT_FALSE(watchdog.isFPSControlDone) << "not before 13 s";
        EXPECT_EQ(watchdog.currentIndex, 9);
        for (int i = 0; i < 3; ++i) local.Frame(c.frame);
        EXPECT_TRUE(watchdog.isFPSControlDone);
        EXPECT_EQ(watchdog.isFPSBelowMinValue, c.slow);
        EXPECT_EQ(Store::GetInt(OptimizationManager::StoreKey, 0), c.slow ? 1 : 0);
        for (float sample : watchdog.lastFPSValues) EXPECT_NEAR(sample, c.fps, 0.01f);
        // Done: the ring is frozen.
        const auto ring = watchdog.frameDeltaTimeArray;
        local.Frame(0.5);
        EXPECT_EQ(watchdog.frameDeltaTimeArray, ring);
    }
}

// A device slow at drawing, showing a still picture: the window draws one frame in six (each
// takes 1/20 s) and the frames it skips pass at the pacer's quick rate. Only the drawn ones count.
TEST_F(Watchdog, OnlyFramesAfterADrawnOneCount) {
    OptimizationManager& watchdog = Start();
    while (!watchdog.isFPSControlDone && Time::Now() < 20.0) {
        app.SetLastFrameDrawn(true);
        app.Frame(1.0 / 20);
        app.SetLastFrameDrawn(false);
        for (int i = 0; i < 5; ++i) app.Frame(1.0 / 60);
    }
    EXPECT_TRUE(watchdog.isFPSBelowMinValue);
    // The first samples read high: 50 drawn frames take more than the first 4 s here.
    EXPECT_NEAR(watchdog.lastFPSValues.back(), 20.0f, 0.01f);
}

// A stored verdict is slow from the first frame (the shadows' default), and the run still
// measures: a device fast now is not slow now, and the flag stays stored.
TEST_F(Watchdog, AStoredSlowVerdictHoldsAndTheRunStillMeasures) {
    Store::SetInt(OptimizationManager::StoreKey, 1);
    OptimizationManager& watchdog = Start();
    EXPECT_TRUE(watchdog.isFPSBelowMinValue) << "slow from the first frame";
    Run(15.0, 1.0 / 60);
    EXPECT_TRUE(watchdog.isFPSControlDone);
    EXPECT_NEAR(watchdog.lastFPSValues.back(), 60.0f, 0.5f);
    EXPECT_FALSE(watchdog.isSlowNow);
    EXPECT_TRUE(watchdog.isFPSBelowMinValue);
    EXPECT_EQ(Store::GetInt(OptimizationManager::StoreKey, 0), 1);
}

TEST_F(Watchdog, SamplingPausesWhileTimeStandsStill) {
    OptimizationManager& watchdog = Start();
    Run(5.5, 1.0 / 60);
    EXPECT_EQ(watchdog.currentIndex, 2);  // samples at 4 and 5 s
    Time::SetScale(0.0f);
    Run(30.0, 1.0 / 60);
    EXPECT_EQ(watchdog.currentIndex, 2);
    EXPECT_FALSE(watchdog.isFPSControlDone);
    Time::SetScale(1.0f);
    Run(1.0, 1.0 / 60);
    EXPECT_EQ(watchdog.currentIndex, 3) << "resumes where it stopped";
    Run(8.0, 1.0 / 60);
    EXPECT_TRUE(watchdog.isFPSControlDone);
    EXPECT_FALSE(watchdog.isFPSBelowMinValue);
}

TEST_F(Watchdog, OneLiveInstancePersistsAcrossScenes) {
    app.AddScene("Next", [](Scene&) { SceneObject::Create("OptimizationManager")->AddComponent<OptimizationManager>(); });
    OptimizationManager& first = Start();
    app.LoadScene(1);
    app.Frame(1.0 / 60);
    EXPECT_EQ(OptimizationManager::Instance.Get(), &first);
    EXPECT_EQ(app.ActiveScene().FindObject("OptimizationManager"), nullptr) << "the newcomer removed itself";
}

}  // namespace
