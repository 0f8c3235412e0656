/*
 * Plays levels on simulated frames, presses buttons of the win, lose and settings screens, and
 * checks the balance, counters, stored values and reports that follow. A test builds a run, starts
 * it with Play, wins or loses if it needs to, acts on a control, then steps time so that delayed
 * effects have their chance to happen. The store, the reports and the privacy view's count are
 * reached through static calls, not through the run, so the order of seeding, building the run and
 * taking readings matters.
 */
#include <gtest/gtest.h>

#include "Engine/Services/ServicesContext.h"

#include "Engine/Audio/Audio.h"
#include "Engine/Services/PrivacyView.h"
#include "Scripts/UI/ContactUsButton.h"
#include "Scripts/UI/LevelFailGetMoveButton.h"
#include "Scripts/UI/LevelFailGetMoveWithCoinButton.h"
#include "Scripts/UI/NextButton.h"
#include "Scripts/UI/NextButtonRewarded.h"
#include "Scripts/UI/SettingsMenuToggle.h"
#include "Tests/Flow/FlowFixture.h"

using namespace FlowTests;

namespace {

// What the buttons may change: balance, counters, position, store and reports.
struct Snapshot {
    double coin;
    int played, shown, index, stage;
    size_t reports;
    bool operator==(const Snapshot&) const = default;
};
// The values go in by position, in the order of the fields; two swapped ints would still compile.
Snapshot Take(FlowRun& run) {
    return {run.Score().coin, run.Levels().totalPlayedLevel, run.Levels().totalPlayedLevelToDisplay,
            run.Scenes().levelIndex, run.Scenes().groupLevelIndex, Analytics::Reports().size()};
}

}  // namespace

TEST(Buttons, TwoQuickTapsOnNextCreditTheRewardOnceAndLoadOneScene) {
    FlowRun run(Bundles);
    run.Play();
    ASSERT_TRUE(run.WinLevel());
    auto* next = run.Control<NextButton>("NextButton");
    run.Click("NextButton");
    // One frame apart, the second tap lands while the first one's credit is still waiting out its
    // delay.
    run.app.Frame(FlowRun::Step);
    run.Click("NextButton");
    EXPECT_TRUE(next->isClicked);
    EXPECT_TRUE(next->nextButtonRwSc->isClicked) << "the rewarded twin counts as tapped too";
    run.RunFor(NextButton::CreditDelay + 0.05);
    EXPECT_EQ(run.Score().coin, 1.0);
    EXPECT_TRUE(run.Levels().isGainedThisLevelCoin);
    run.RunFor(NextButton::LoadDelay);
    run.app.Frame(FlowRun::Step);
    EXPECT_EQ(run.Level(), 2);
    // Time enough for a second credit or load to come due; a doubled reward would show as 2 coins.
    run.RunFor(3.0);
    EXPECT_EQ(run.Level(), 2) << "one scene loads";
    EXPECT_EQ(run.Score().coin, 1.0);
}

TEST(Buttons, RestartReplaysTheSameLevelAndKeepsEverythingElse) {
    FlowRun run(Bundles, {WinnableLevel(), LosingLevel(), WinnableLevel()});
    run.Play();
    ASSERT_TRUE(run.WinLevel());
    run.PressNext();
    ASSERT_EQ(run.Level(), 2);
    ASSERT_TRUE(run.LoseLevel());
    // Taken after the loss, so what losing changed is already in it and only the restart's effects
    // can differ.
    const Snapshot before = Take(run);
    run.Click("RestartButton");
    run.app.Frame(FlowRun::Step);
    EXPECT_EQ(run.Level(), 2);
    Snapshot after = Take(run);
    EXPECT_EQ(after.reports, before.reports + 1) << "the start is reported again";
    // The one allowed difference is levelled out, so the comparison below covers the other fields.
    after.reports = before.reports;
    EXPECT_EQ(after, before);
    EXPECT_EQ(Analytics::Reports().back().event, "level_started");
    // Reports do not number the level as the run does: its second level is still reported as 1.
    EXPECT_EQ(Analytics::Reports().back().level, 1);
}

TEST(Buttons, SkipLevelCountsTheLevelAsWonUnlessAdsAreRemoved) {
    for (bool removeAds : {false, true}) {
        const std::string remote = std::string(R"({"levels": "1_2_3", "is_level_bundle_system_on": true, "isRemoveAdsOn": )") +
                                   (removeAds ? "true" : "false") + "}";
        FlowRun run(remote, {LosingLevel(), WinnableLevel(), WinnableLevel()});
        run.Play();
        ASSERT_TRUE(run.LoseLevel());
        run.RunFor(2.1);
        ASSERT_TRUE(run.UI().levelFailPopUpTapToContinueButton->ActiveSelf()) << "revealed a moment after the screen";
        run.Click("LevelFailPopUpTapToContinueButton");
        run.app.Frame(FlowRun::Step);
        // With ads removed the button replays the lost level: level 1, stage 0, one played.
        // Otherwise the skip goes on as a win would: level 2, stage 1, two played, with a
        // completion reported after the failure.
        EXPECT_EQ(run.Level(), removeAds ? 1 : 2);
        EXPECT_EQ(run.Scenes().groupLevelIndex, removeAds ? 0 : 1);
        EXPECT_EQ(run.Levels().totalPlayedLevel, removeAds ? 1 : 2);
        const std::vector<std::string> expected =
            removeAds ? std::vector<std::string>{"level_started 1", "level_failed 1", "level_started 1"}
                      : std::vector<std::string>{"level_started 1", "level_failed 1", "level_completed 1", "level_started 1"};
        EXPECT_EQ(FlowRun::Events(), expected);
    }
}

TEST(Buttons, TheRewardedContinueClosesTheLoseScreen) {
    FlowRun run(Bundles, {LosingLevel()});
    run.Play();
    ASSERT_TRUE(run.LoseLevel());
    // Calls the completion of the reward directly, since a click on this button alone leaves the
    // lose screen up.
    run.Control<LevelFailGetMoveButton>("LevelFailGetMoveButton")->RewardedComplete();
    run.RunFor(0.3);
    EXPECT_FALSE(run.UI().loseParent->ActiveSelf());
    EXPECT_FALSE(run.Levels().isInMenu);
}

TEST(Buttons, TheSoundSwitchStoresItsValueAndTheNextSoundFollows) {
    FlowRun run(Bundles);
    run.Play();
    run.Click("SettingsButton");
    Toggle& sound = *run.UI().audioToggle;
    EXPECT_TRUE(sound.IsOn()) << "the toggles show the stored switches";
    sound.SetIsOn(false);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(Store::GetInt("isAudio", -1), 0);
    EXPECT_FALSE(run.Levels().isAudio);
    AudioManager::Instance->PlayOneShot(AudioManager::Instance->clickSound);
    EXPECT_TRUE(App::Current().GetSystem<AudioSystem>().PlayLog().empty());
    sound.SetIsOn(true);
    EXPECT_EQ(Store::GetInt("isAudio", -1), 1);
    AudioManager::Instance->PlayOneShot(AudioManager::Instance->clickSound);
    EXPECT_EQ(App::Current().GetSystem<AudioSystem>().PlayLog().size(), 1u);

    run.UI().vibrationToggle->SetIsOn(false);
    EXPECT_EQ(Store::GetInt("isVibration", -1), 0);
    EXPECT_FALSE(run.Levels().isVibration);
}

TEST(Buttons, ThePrivacyButtonReportsTheStageAndOpensThePrivacyPanel) {
    ServicesContext services;
    Store::SetInt("totalPlayedLevelToDisplay", 7);
    // The total is stored before the run is built, and keepStore leaves it in place for the run to
    // read.
    FlowRun run(Bundles, {}, /*keepStore=*/true);
    run.Scenes().IncreaseLevelIndex();
    run.Scenes().IncreaseLevelIndex();
    run.Play();
    ASSERT_EQ(run.Level(), 3);
    // The count may already hold earlier openings, so only its growth is checked.
    const int opened = PrivacyView::OpenCount();
    run.Click("SettingsButton");
    run.Click("PrivacyPolicyButton");
    // Refers into the report list itself, so it is read before the next click can add a report.
    const auto& report = Analytics::Reports().back();
    EXPECT_EQ(report.event, "button_tapped");
    EXPECT_EQ(report.level, 7);
    EXPECT_EQ(FlowRun::Param(report, "level_stage_index"), "2");
    EXPECT_EQ(FlowRun::Param(report, "source"), "privacy_policy_button");
    EXPECT_EQ(PrivacyView::OpenCount(), opened + 1);
    EXPECT_TRUE(run.UI().privacyPanel->ActiveSelf());
    run.Click("PrivacyCloseButton");
    EXPECT_FALSE(run.UI().privacyPanel->ActiveSelf());
    EXPECT_TRUE(run.Levels().isInMenu) << "the settings menu is still open";
}

TEST(Buttons, TheRewardAndContactButtonsChangeNothing) {
    FlowRun run(Bundles, {LosingLevel()});
    run.Play();
    ASSERT_TRUE(run.LoseLevel());
    run.Click("SettingsButton");
    run.UI().winParent->SetActive(true);
    const Snapshot before = Take(run);
    for (const char* name : {"LevelFailGetMoveButton", "NextButtonRewarded", "ContactUsButton"}) {
        SceneObject* o = run.app.ActiveScene().FindObject(name);
        ASSERT_NE(o, nullptr) << name;
        o->SetActive(true);
        o->GetComponent<Button>()->Click();
    }
    // A delayed credit, load or closing gets a second to show itself before the comparison.
    run.RunFor(1.0);
    EXPECT_EQ(Take(run), before);
    EXPECT_TRUE(run.UI().loseParent->ActiveSelf());
}

TEST(Buttons, TheNotEnoughNoticeFloatsUpFromItsPlaceAndHides) {
    FlowRun run(Bundles, {LosingLevel()});
    run.Play();
    ASSERT_TRUE(run.LoseLevel());
    auto* coinButton = run.Control<LevelFailGetMoveWithCoinButton>("LevelFailGetMoveWithCoinButton");
    coinButton->GetSceneObject().SetActive(true);
    run.app.Frame(FlowRun::Step);  // its start records where the notice sits
    SceneObject& notice = *coinButton->notEnoughText;
    const Vec3 start = notice.GetTransform().localPosition;
    coinButton->MoveNotEnoughText();
    EXPECT_TRUE(notice.ActiveSelf());
    run.RunFor(1.0);
    EXPECT_GT(notice.GetTransform().localPosition.y, start.y + 50.0f);
    run.RunFor(1.1);
    EXPECT_FALSE(notice.ActiveSelf());
    // Hiding leaves the notice at the top of its rise and does not put it back at its start.
    EXPECT_FLOAT_EQ(notice.GetTransform().localPosition.y, start.y + LevelFailGetMoveButton::NoticeRise);
}
