/*
 * Drives the level managers through starts, completions, failures, pop-ups and quits, and checks
 * that the counters, the store and the analytics reports agree. Each test makes a FlowRun and
 * calls Play() first, which loads the level scene the checks rely on. Some tests then call
 * LevelComplete() directly, skipping the board and the win screen, while others tap a real win
 * through WinLevel(). Tests that seed the store before the run or read it afterwards hold the
 * ServicesContext themselves and pass keepStore.
 */
#include <gtest/gtest.h>

#include "Engine/Log/Log.h"
#include "Engine/Services/ServicesContext.h"

#include "Tests/Flow/FlowFixture.h"

using namespace FlowTests;

TEST(LevelLifecycle, FirstLaunchStartsAtLevelOneWithBothSwitchesOnAndReportsTheStart) {
    FlowRun run(Bundles);
    run.Play();
    EXPECT_EQ(run.Level(), 1);
    EXPECT_EQ(run.Levels().totalPlayedLevel, 1);
    EXPECT_EQ(run.Levels().totalPlayedLevelToDisplay, 1);
    EXPECT_TRUE(run.Levels().isAudio);
    EXPECT_TRUE(run.Levels().isVibration);
    ASSERT_EQ(Analytics::Reports().size(), 1u);
    const auto& start = Analytics::Reports()[0];
    EXPECT_EQ(start.event, "level_started");
    EXPECT_EQ(start.level, 1);
    EXPECT_EQ(FlowRun::Param(start, "current_coin_amount"), "0");
}

TEST(LevelLifecycle, StoredSwitchesCountAsOnOnlyWhenExactlyOne) {
    ServicesContext services;
    // Seeded before the run exists, so start-up already finds both values. A stored 2 has to read
    // as off, which a plain non-zero test would get wrong.
    Store::SetInt("isAudio", 2);
    Store::SetInt("isVibration", 1);
    FlowRun run(Bundles, {}, /*keepStore=*/true);
    run.Play();
    EXPECT_FALSE(run.Levels().isAudio);
    EXPECT_TRUE(run.Levels().isVibration);
    // Both values are the reverse of what the flags show now, so neither check below can pass on a
    // state left from start-up.
    Store::SetInt("isAudio", 1);
    Store::SetInt("isVibration", 0);
    run.Levels().AssignSettings();
    EXPECT_TRUE(run.Levels().isAudio);
    EXPECT_FALSE(run.Levels().isVibration);
}

// Completions as the win screen reports them, counted with bundles on and off.
TEST(LevelLifecycle, CountersAdvancePerLevelOrPerFinishedBundle) {
    struct Case {
        const char* remote;
        std::vector<int> shownAfterEachWin;  // from the first bundle [1, 2, 3] on
    };
    // With bundles [1, 2, 3] and [4, 5], the shown number rises only on the third and fifth wins:
    // 1, 1, 2, 2, 3. Without them it rises on all five.
    const Case cases[] = {
        {Bundles, {1, 1, 2, 2, 3}},    // the shown number moves after the last stage of a bundle
        {NoBundles, {2, 3, 4, 5, 6}},  // every completed level
    };
    for (const Case& c : cases) {
        FlowRun run(c.remote);
        for (size_t win = 0; win < c.shownAfterEachWin.size(); ++win) {
            run.Play();
            run.Levels().LevelComplete();
            // The total starts at 1 and win counts from 0, so the first completion gives 2 and the
            // fifth gives 6, whichever way bundles are set.
            EXPECT_EQ(run.Levels().totalPlayedLevel, static_cast<int>(win) + 2) << c.remote << " win " << win;
            EXPECT_EQ(run.Levels().totalPlayedLevelToDisplay, c.shownAfterEachWin[win]) << c.remote << " win " << win;
            EXPECT_EQ(Store::GetInt("totalPlayedLevel", -1), static_cast<int>(win) + 2);
            EXPECT_EQ(Store::GetInt("totalPlayedLevelToDisplay", -1), c.shownAfterEachWin[win]);
        }
        EXPECT_EQ(run.Scenes().levelIndex, 5) << "the position moves with every completion";
    }
}

TEST(LevelLifecycle, CompletionReportsCarryTheNumberBeforeTheAdvanceAndTheBalanceWithoutTheReward) {
    FlowRun run(NoBundles);
    Store::SetString("coin", "12");
    run.Play();
    // Set by hand because no board is played. The completion report must still say 12, not 17.
    run.Score().thisLevelReward = 5;
    run.Levels().LevelComplete();
    // The completion has already moved the number from 1 to 2, so this failure is reported for 2.
    run.Levels().LevelFail();
    ASSERT_EQ(FlowRun::Events(), (std::vector<std::string>{"level_started 1", "level_completed 1", "level_failed 2"}));
    EXPECT_EQ(FlowRun::Param(Analytics::Reports()[1], "current_coin_amount"), "12");
    EXPECT_EQ(run.Levels().totalPlayedLevel, 2) << "a failure changes no counter";
}

TEST(LevelLifecycle, WithAdsRemovedNoCompletionIsReportedButEverythingAdvancesAlike) {
    FlowRun run(R"({"levels": "1_2_3,4_5,6", "is_level_bundle_system_on": true, "isRemoveAdsOn": true})");
    run.Play();
    run.Levels().LevelComplete();
    EXPECT_EQ(FlowRun::Events(), (std::vector<std::string>{"level_started 1"}));
    EXPECT_EQ(run.Levels().totalPlayedLevel, 2);
    EXPECT_EQ(run.Scenes().levelIndex, 1);
    EXPECT_EQ(run.Scenes().groupLevelIndex, 1);
}

// The manager's tap gates are the level state's, while it lives. A manager that outlives it
// refuses taps (its gates read closed), drops what is written to them and says so once.
TEST(LevelLifecycle, TheTapGatesAreTheLevelStatesAndReadClosedOnceItIsGone) {
    FlowRun run(Bundles);
    run.Play();
    LevelManager& levels = run.Levels();
    // This reference points into the level state, so it must not be used after the Destroy below.
    // The manager outlives the level state, so levels can still be read.
    TapGates& gates = run.Status().gates;
    levels.isInMenu = true;
    EXPECT_TRUE(gates.isInMenu);
    gates.isGamePlayable = false;
    EXPECT_FALSE(levels.isGamePlayable);
    // Default gates are the open state: playable, outside the menu and not finished.
    gates = {};
    EXPECT_TRUE(levels.isGamePlayable && !levels.isInMenu && !levels.isGameFinished);

    Log::Capture log;
    SceneObject::Destroy(&run.Status().GetSceneObject());
    // Six frames pass before the checks, so they do not depend on the destruction being immediate.
    run.RunFor(0.1);
    // Each gate reads as the value that blocks a tap, so playable turns false while the other two
    // turn true.
    EXPECT_FALSE(levels.isGamePlayable);
    EXPECT_TRUE(levels.isGameFinished);
    EXPECT_TRUE(levels.isInMenu);
    levels.isGamePlayable = true;
    EXPECT_FALSE(levels.isGamePlayable) << "a write to a gone gate goes nowhere";
    EXPECT_EQ(log.Count(Log::Level::Error, "the level state is gone"), 1) << "told once";
}

TEST(LevelLifecycle, PopUpsRegisterOnceAndTheMenuGateFollowsTheList) {
    FlowRun run(Bundles);
    run.Play();
    LevelManager& levels = run.Levels();
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B");

    levels.PopUpClosed(a);  // never opened
    EXPECT_FALSE(levels.isInMenu);
    EXPECT_TRUE(levels.activePopUps.empty());

    levels.PopUpOpened(a);
    // A second entry for the same pop-up could outlast its single close below and keep the menu
    // gate shut.
    levels.PopUpOpened(a);
    EXPECT_EQ(levels.activePopUps.size(), 1u);
    levels.PopUpOpened(b);
    levels.PopUpClosed(a);
    EXPECT_TRUE(levels.isInMenu) << "b is still open";
    levels.PopUpClosed(b);
    EXPECT_FALSE(levels.isInMenu);
}

TEST(LevelLifecycle, FailDecreaseRewindsTheBundleToItsFirstStage) {
    FlowRun run(Bundles);
    run.Play();
    run.Levels().LevelComplete();
    run.Levels().LevelComplete();
    // Two completions have brought the position and the stage to 2 and the total to 3. The rewind
    // takes the two finished stages off each, giving 0, 0 and 1. The shown number never left 1, as
    // the bundle was not finished.
    run.Levels().FailDecreaseLevelIndex();
    EXPECT_EQ(run.Scenes().levelIndex, 0);
    EXPECT_EQ(run.Scenes().groupLevelIndex, 0);
    EXPECT_EQ(run.Levels().totalPlayedLevel, 1);
    EXPECT_EQ(run.Levels().totalPlayedLevelToDisplay, 1);
    // The default of -1 keeps a missing key from passing as a stored 0.
    EXPECT_EQ(Store::GetInt("LevelIndex", -1), 0);
    EXPECT_EQ(Store::GetInt("totalPlayedLevel", -1), 1);
}

TEST(LevelLifecycle, WinningPlaysThroughToTheNextLevelWithTheRewardCredited) {
    FlowRun run(Bundles);
    run.Play();
    ASSERT_TRUE(run.WinLevel());
    EXPECT_TRUE(run.Levels().isInMenu) << "the win screen is a pop-up";
    EXPECT_EQ(run.Score().thisLevelReward, 1.0);
    run.PressNext();
    EXPECT_EQ(run.Level(), 2);
    EXPECT_EQ(run.Score().coin, 1.0);
    EXPECT_EQ(Store::GetString("coin"), "1");
    // The second start is reported as 1 although level 2 is playing: reports carry the shown
    // number, which stays at 1 until the bundle [1, 2, 3] is finished.
    EXPECT_EQ(FlowRun::Events(), (std::vector<std::string>{"level_started 1", "level_completed 1", "level_started 1"}));
    EXPECT_EQ(FlowRun::Param(Analytics::Reports()[2], "current_coin_amount"), "1");
}

TEST(LevelLifecycle, AWinSavesItsRewardWithItsCompletionAndPaysItOnce) {
    ServicesContext services;
    {
        FlowRun run(Bundles, {}, /*keepStore=*/true);
        run.Play();
        ASSERT_TRUE(run.WinLevel());
        // A kill from here on still finds the reward in the save, next to the new position.
        EXPECT_EQ(Store::GetString("coin", "0"), "1");
        EXPECT_EQ(Store::GetInt("LevelIndex", -1), 1);
        // Between the win and the button the two balances differ on purpose: the store already
        // holds 1 while the score manager still shows 0.
        EXPECT_EQ(run.Score().coin, 0.0) << "the shown balance takes it when the button credits it";
    }  // the app quits here
    EXPECT_EQ(Store::GetString("coin", "0"), "1") << "quitting does not pay it again";
    EXPECT_EQ(Store::GetInt("LevelIndex", -1), 1) << "the completion was reported and counted once";
}

TEST(LevelLifecycle, QuittingMidLevelPaysNothing) {
    ServicesContext services;
    {
        FlowRun run(Bundles, {}, /*keepStore=*/true);
        run.Play();
    }
    // The default is also "0", so this holds whether a zero was stored or nothing was written.
    EXPECT_EQ(Store::GetString("coin", "0"), "0");
}
