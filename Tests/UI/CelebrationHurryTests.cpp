// A tap anywhere hurries the win's celebration, and nothing it pays or records differs.
#include <gtest/gtest.h>

#include "Engine/Time/Time.h"
#include "Scripts/Gameplay/GoalController.h"
#include "Scripts/UI/CelebrationHurry.h"
#include "Tests/Flow/FlowFixture.h"

using namespace FlowTests;

namespace {

struct Outcome {
    int framesToRest = 0;   // from every lock's key claimed to the win screen at rest
    int framesToLeave = 0;  // from the next-level tap to the next level
    double coin = 0;
    std::string storedCoin;
    int played = 0;
    std::string earnedText;
};

// Wins the first level, and the next-level button a moment after the screen rests; with
// `hurry`, a tap in the middle of the screen a few frames into each of the two stretches.
Outcome Celebrate(bool hurry) {
    ServicesContext services;
    Store::SetString("coin", "7");
    FlowRun run(NoBundles, {}, /*keepStore=*/true);
    run.Play();
    run.TapAll(WinningTaps);
    const Vec2 middle(270.0f, 585.0f);
    Outcome out;
    int sinceStart = 0;  // frames of the stretch under way
    auto step = [&](int& frames) {
        if (hurry && ++sinceStart == 5) Input::InjectTap(middle);
        run.app.Frame(FlowRun::Step);
        ++frames;
    };
    // The celebration starts once every lock has its key.
    while (!GoalController::Instance->AllLocksClaimed() && run.Now() < 30.0) run.app.Frame(FlowRun::Step);
    while (!run.UI().winCountUpDone && out.framesToRest < 1200) step(out.framesToRest);
    run.app.Frame(FlowRun::Step);  // the hurry sees the rest in its next update
    EXPECT_FLOAT_EQ(Time::Scale(), 1.0f) << "at rest the clock runs at its own pace";
    out.earnedText = run.UI().winScreenEarnedCoinText->text;
    run.RunFor(0.5);
    run.Click("NextButton");
    sinceStart = 0;
    while (run.Level() == 1 && out.framesToLeave < 1200) step(out.framesToLeave);
    run.app.Frame(FlowRun::Step);
    EXPECT_FLOAT_EQ(Time::Scale(), 1.0f) << "the next level plays at its own pace";
    out.coin = run.Score().coin;
    out.storedCoin = Store::GetString("coin");
    out.played = run.Levels().totalPlayedLevel;
    return out;
}

}  // namespace

TEST(CelebrationHurry, ATapHurriesTheSafeTheCountUpAndTheCoinFlightToTheSameEnd) {
    const Outcome calm = Celebrate(false);
    const Outcome hurried = Celebrate(true);
    EXPECT_LT(hurried.framesToRest * 2, calm.framesToRest) << calm.framesToRest << " frames without the tap";
    EXPECT_LT(hurried.framesToLeave * 2, calm.framesToLeave) << calm.framesToLeave << " frames without the tap";
    EXPECT_EQ(hurried.earnedText, calm.earnedText);
    EXPECT_EQ(hurried.coin, calm.coin);
    EXPECT_EQ(hurried.coin, 8.0);
    EXPECT_EQ(hurried.storedCoin, calm.storedCoin);
    EXPECT_EQ(hurried.played, calm.played);
}

TEST(CelebrationHurry, TheWinningTapItselfAndPlayBeforeTheWinHurryNothing) {
    FlowRun run(NoBundles);
    run.Play();
    run.RunFor(0.5);
    run.Tap(WinningTaps[0]);
    run.RunFor(FlowRun::TapGap);
    EXPECT_FLOAT_EQ(Time::Scale(), 1.0f) << "a tap in play is a move, not a hurry";
    run.Tap(WinningTaps[1]);
    run.RunFor(FlowRun::TapGap);
    run.Tap(WinningTaps[2]);
    for (int i = 0; i < 600 && !GoalController::Instance->AllLocksClaimed(); ++i) run.app.Frame(FlowRun::Step);
    run.RunFor(0.2);
    EXPECT_FLOAT_EQ(Time::Scale(), 1.0f);
    EXPECT_FALSE(run.UI().GetSceneObject().GetComponent<CelebrationHurry>()->Hurrying());
}
