/*
 * Plays real scenes through FlowRun and checks what the player sees at given moments: the win and
 * lose screens, the coin counter, the bundle bar, the level text and the pop-ups. Stored values
 * and earlier wins are set before Play, because the scene shows them as it loads. Most result
 * screens are opened by starting UIManager's routines on the GoalController, which exists only
 * once Play has loaded the scene. Time moves only when a test runs frames, so waits are written in
 * UIManager's own delays, and a changed delay moves the checks with it.
 */
#include <gtest/gtest.h>

#include "Engine/Services/ServicesContext.h"

#include "Engine/Audio/Audio.h"
#include "Engine/Input/Input.h"
#include "Engine/Services/PrivacyView.h"
#include "Scenes/InterfaceKit.h"
#include "Tests/Flow/FlowFixture.h"

using namespace FlowTests;

namespace {

// Looks at the object's own switch only, not at its parents. An unset reference counts as hidden.
bool Shown(const Ref<SceneObject>& o) { return o && o->ActiveSelf(); }

}  // namespace

TEST(Screens, OnlyTheFirstResultOfASceneOpensAScreenAndIsReported) {
    // Each order gets its own run. The three routines are started with no frame run between them,
    // so only their order decides which result counts.
    for (bool winFirst : {true, false}) {
        FlowRun run(Bundles);
        run.Play();
        GoalController& goals = *GoalController::Instance;
        if (winFirst) goals.StartRoutine(run.UI().OpenWinScreen());
        goals.StartRoutine(run.UI().OpenLoseScreen());
        goals.StartRoutine(run.UI().OpenLoseScreen());
        if (!winFirst) goals.StartRoutine(run.UI().OpenWinScreen());
        run.RunFor(3.0);
        EXPECT_EQ(Shown(run.UI().winParent), winFirst);
        EXPECT_EQ(Shown(run.UI().loseParent), !winFirst);
        const std::string result = winFirst ? "level_completed 1" : "level_failed 1";
        // The whole list is compared, so a second result event fails the test even if no second
        // screen opens.
        EXPECT_EQ(FlowRun::Events(), (std::vector<std::string>{"level_started 1", result}));
    }
}

TEST(Screens, TheWinScreenReportsThenOpensAndCountsTheRewardUp) {
    FlowRun run(Bundles);
    run.Play();
    run.RunFor(0.2);
    run.Score().thisLevelReward = 37;
    GoalController::Instance->StartRoutine(run.UI().OpenWinScreen());
    // Stops one step short of the delay, when the start of the level is still the only report; two
    // more steps carry it just past.
    run.RunFor(UIManager::WinReportDelay - FlowRun::Step);
    EXPECT_EQ(Analytics::Reports().size(), 1u);
    run.RunFor(2 * FlowRun::Step);
    EXPECT_EQ(Analytics::Reports().back().event, "level_completed");
    EXPECT_EQ(App::Current().GetSystem<AudioSystem>().PlayLog().size(), 2u) << "the win sound plays twice at once";
    for (const auto& confetti : run.UI().winParticles) EXPECT_EQ(confetti->PlayCount(), 1);
    run.RunFor(UIManager::WinScreenDelay);
    ASSERT_TRUE(Shown(run.UI().winParent));
    EXPECT_TRUE(run.Levels().isInMenu);
    Text& earned = *run.UI().winScreenEarnedCoinText;
    EXPECT_EQ(earned.text, "");
    run.RunFor(UIManager::CoinHoldTime);
    // Taken as the hold ends; the full 37 may be there only after the count-up time as well.
    const std::string early = earned.text;
    run.RunFor(UIManager::CoinCountUpTime);
    EXPECT_NE(early, "37");
    EXPECT_EQ(earned.text, "37");
    run.RunFor(UIManager::CoinPulseTime * 0.9);
    EXPECT_GT(earned.GetTransform().localScale.x, 1.2f);
    // 0.9 and 1.2 make 2.1 pulse times, by which both the swell and the return to normal size must
    // be over.
    run.RunFor(UIManager::CoinPulseTime * 1.2);
    EXPECT_FLOAT_EQ(earned.GetTransform().localScale.x, 1.0f);
    EXPECT_EQ(run.Score().coin, 0.0) << "the next-level button credits the coins";
}

TEST(Screens, TheCoinCounterRunsToTheNewBalanceInTheMoneyNotation) {
    FlowRun run(Bundles);
    Store::SetString("coin", "950");
    run.Play();
    EXPECT_EQ(run.UI().coinText->text, "950");
    run.Score().UpdateCoin(300, "test");
    std::vector<std::string> seen;
    for (int i = 0; i < 32; ++i) {
        run.RunFor(FlowRun::Step);
        // Records a text only when it differs from the last one, so the size of the list is the
        // number of changes seen, the first text included.
        if (seen.empty() || seen.back() != run.UI().coinText->text) seen.push_back(run.UI().coinText->text);
    }
    EXPECT_EQ(seen.back(), "1.25K");
    EXPECT_GT(seen.size(), 5u) << "the counter runs through the values in between";
    // Values from 950 to 999 have three characters and those from 1000 on must end in K, so a
    // plain 1000 or a fraction such as 962.5 on the way would fail.
    for (const auto& text : seen) EXPECT_TRUE(text.back() == 'K' || text.size() == 3) << text;
}

TEST(Screens, TheBundleBarShowsTheStageOfTheBundle) {
    struct Case {
        const char* levels;
        int wins;  // stages completed before the scene loads
        std::vector<const char*> shown;
        std::vector<const char*> hidden;
    };
    // With one win of three, the first dot and the line to its right are full, the second is full
    // up to its dot, and the third is empty. A bundle of two uses the first and third dots and
    // hides the second; a single level uses the second alone.
    const Case cases[] = {
        {"1_2_3", 1, {"LevelBundleFirst/DotFill", "LevelBundleFirst/FillRight", "LevelBundleSecond/FillLeft", "LevelBundleSecond/DotFill"},
         {"LevelBundleSecond/FillRight", "LevelBundleThird/FillLeft", "LevelBundleThird/DotFill"}},
        {"1_2", 1, {"LevelBundleFirst/DotFill", "LevelBundleFirst/FillRight", "LevelBundleThird/FillLeft", "LevelBundleThird/DotFill"},
         {"LevelBundleSecond"}},
        {"1", 0, {"LevelBundleSecond", "LevelBundleSecond/DotFill"},
         {"LevelBundleFirst", "LevelBundleThird", "LevelBundleSecond/FillLeft", "LevelBundleSecond/FillRight"}},
    };
    for (const Case& c : cases) {
        FlowRun run(std::string(R"({"is_level_bundle_system_on": true, "levels": ")") + c.levels + "\"}");
        for (int i = 0; i < c.wins; ++i) run.Scenes().IncreaseLevelIndex();
        run.Play();
        Transform& bar = run.UI().levelBundleBarParent->GetTransform();
        EXPECT_TRUE(bar.GetSceneObject().ActiveSelf()) << c.levels;
        for (const char* path : c.shown) {
            ASSERT_NE(bar.Find(path), nullptr) << path;
            EXPECT_TRUE(bar.Find(path)->GetSceneObject().ActiveSelf()) << c.levels << " " << path;
        }
        for (const char* path : c.hidden) EXPECT_FALSE(bar.Find(path)->GetSceneObject().ActiveSelf()) << c.levels << " " << path;
        if (std::string(c.levels) == "1_2") {
            // The third dot stands in as the second of two, so it moves in to half a Spacing from
            // the bar's origin.
            EXPECT_FLOAT_EQ(bar.Find("LevelBundleThird")->localPosition.x, Strongbox::Ui::BundleBar::Spacing * 0.5f);
        }
        if (std::string(c.levels) == "1") {
            EXPECT_EQ(run.UI().levelBundleSecondBG->sprite, run.UI().levelBundleSingleDotBG);
        }
    }
    FlowRun off(NoBundles);
    off.Play();
    EXPECT_FALSE(off.UI().levelBundleBarParent->ActiveSelf()) << "with bundles off the bar stays as laid out";
}

TEST(Screens, TheLevelTextShowsTheShownNumber) {
    ServicesContext services;
    // Written before the run is built, hence keepStore. No level is won here, so the 12 in the
    // text can only come from this key.
    Store::SetInt("totalPlayedLevelToDisplay", 12);
    FlowRun run(Bundles, {}, /*keepStore=*/true);
    run.Play();
    EXPECT_EQ(run.UI().levelText->text, "Lv 12");
}

TEST(Screens, TheSettingsButtonOpensAndClosesTheMenuAndEscapeClosesTheTopPopUp) {
    FlowRun run(Bundles);
    run.Play();
    run.Click("SettingsButton");
    EXPECT_TRUE(Shown(run.UI().settingsMenu));
    EXPECT_TRUE(run.Levels().isInMenu);
    run.Click("SettingsButton");
    EXPECT_FALSE(Shown(run.UI().settingsMenu));
    EXPECT_FALSE(run.Levels().isInMenu);

    auto escape = [&] {
        Input::InjectKey(Engine::Key::Escape);
        run.app.Frame(FlowRun::Step);
    };
    // With nothing open, Escape opens the settings; later presses close one panel at a time, the
    // privacy panel before the menu under it.
    escape();
    EXPECT_TRUE(Shown(run.UI().settingsMenu));
    run.Click("PrivacyPolicyButton");
    EXPECT_TRUE(Shown(run.UI().privacyPanel));
    escape();
    EXPECT_FALSE(Shown(run.UI().privacyPanel));
    EXPECT_TRUE(Shown(run.UI().settingsMenu));
    escape();
    EXPECT_FALSE(Shown(run.UI().settingsMenu));
    EXPECT_FALSE(run.Levels().isInMenu);
}

TEST(Screens, ClosingTheLoseScreenResumesPlayAndKeepsItClosed) {
    FlowRun run(Bundles, {LosingLevel()});
    run.Play();
    ASSERT_TRUE(run.LoseLevel());
    EXPECT_FALSE(run.UI().levelFailPopUpTapToContinueButton->ActiveSelf()) << "hidden as the screen opens";
    EXPECT_TRUE(run.Levels().isInMenu);
    run.UI().CloseLoseScreen();
    run.UI().loseParent->SetActive(true);  // something reopens it at once
    // One SetActive(false) at the moment of closing would lose to the reopening above, so the
    // close must still act within these 0.15 s.
    run.RunFor(0.15);
    EXPECT_FALSE(Shown(run.UI().loseParent));
    EXPECT_FALSE(run.Levels().isInMenu);
    EXPECT_TRUE(run.Levels().isGamePlayable);
    EXPECT_FALSE(run.Levels().isGameFinished);
    GoalController::Instance->StartRoutine(run.UI().OpenLoseScreen());
    run.RunFor(1.0);
    EXPECT_FALSE(Shown(run.UI().loseParent)) << "the latch stays set after a continue";
}
