// The lose screen as a choice: the restart first and largest, the skip only after a moment and
// saying what it does, and a continue bought with coins that opens one more slot.
#include <gtest/gtest.h>

#include "Engine/UI/RectTransform.h"
#include "Scripts/Flow/CoinPrices.h"
#include "Scripts/UI/LevelFailGetMoveWithCoinButton.h"
#include "Tests/Flow/FlowFixture.h"
#include "Tests/Support/TempFolder.h"

using namespace FlowTests;

namespace {

// Three slots and one lock asking for 1. The 3 and two 0s fill the row with nothing to merge;
// the fourth 0, with one more slot, merges the 0s into the 1 that opens the lock.
LevelData RescuableLevel() { return TestLevels::TextLevel({".....3000......"}, 3, {1}); }
// The x of a tap is the 0-based column in the level text: 5 is the 3, 6 and 7 are two of the 0s,
// and 8, kept apart as LastZero, is the last one.
const std::vector<GridPosition> FillingTaps = {{5, 16}, {6, 16}, {7, 16}};
const GridPosition LastZero{8, 16};

float Area(FlowRun& run, const std::string& name) {
    const Vec2 size = run.Control<RectTransform>(name)->sizeDelta;
    return size.x * size.y;
}

std::string Label(FlowRun& run, const std::string& name) {
    return run.app.ActiveScene().FindObject(name)->GetTransform().Find("Label")->GetSceneObject().GetComponent<Text>()->text;
}

// ActiveInHierarchy also counts the parents, so a button switched on inside a closed screen is not
// shown. An unset reference counts as hidden.
bool Shown(const Ref<SceneObject>& o) { return o && o->ActiveInHierarchy(); }

}  // namespace

TEST(LoseChoices, RestartComesFirstAndTheSkipOnlyAfterAMomentSayingWhatItDoes) {
    FlowRun run(Bundles, {LosingLevel(), WinnableLevel()});
    run.Play();
    ASSERT_TRUE(run.LoseLevel());
    EXPECT_EQ(Label(run, "LevelFailPopUpTapToContinueButton"), "Skip level");
    EXPECT_GT(Area(run, "RestartButton"), 1.5f * Area(run, "LevelFailPopUpTapToContinueButton"));
    // Above the skip on the panel: met first.
    EXPECT_GT(run.Control<RectTransform>("RestartButton")->GetTransform().Position().y,
              run.Control<RectTransform>("LevelFailPopUpTapToContinueButton")->GetTransform().Position().y);
    // The two waits add up: the skip is still hidden 1.0 s after the loss and must be there by 1.6
    // s.
    run.RunFor(1.0);
    EXPECT_FALSE(Shown(run.UI().levelFailPopUpTapToContinueButton)) << "a tap right after the loss skips nothing";
    run.RunFor(0.6);
    EXPECT_TRUE(Shown(run.UI().levelFailPopUpTapToContinueButton));
    EXPECT_FALSE(Shown(run.UI().continueOffer)) << "no key is left to tap: a slot more would not help";
}

TEST(LoseChoices, ACoinContinueOpensOneMoreSlotAndTheLevelCanStillBeWonWithOneStar) {
    // Declared before the services, so the folder is destroyed after them and is still there for
    // as long as they live.
    Tests::TempFolder data;
    ServicesContext services({data.Path(), "", ""});  // a store on disk, to count its saves
    Store::SetString("coin", "40");
    // keepStore goes with the 40 written beforehand: the run has to start from that balance.
    FlowRun run(NoBundles, {RescuableLevel(), WinnableLevel()}, /*keepStore=*/true);
    run.Play();
    run.TapAll(FillingTaps);
    ASSERT_TRUE(run.RunUntilShown(run.UI().loseParent));
    ASSERT_TRUE(Shown(run.UI().continueOffer));
    // Read once the lose screen is up, so saves made while playing and losing stay out of the
    // difference.
    const int saves = Store::Saves();
    run.Click("LevelFailGetMoveWithCoinButton");
    EXPECT_EQ(run.Score().coin, 40.0 - CoinPrices::Continue);
    // 40 less the price leaves 10, which fixes Continue at 30 coins.
    EXPECT_EQ(Store::GetString("coin"), "10");
    EXPECT_EQ(Store::GetInt(ScoreManager::SpentKey), CoinPrices::Continue);
    EXPECT_EQ(Store::Saves(), saves + 1) << "the coins and the purchase are one save";
    EXPECT_EQ(GoalController::Instance->mergeAreaCount, 4);
    run.RunFor(0.5);
    EXPECT_FALSE(Shown(run.UI().loseParent));
    EXPECT_FALSE(run.Levels().isInMenu);

    run.Tap(LastZero);
    ASSERT_TRUE(run.RunUntilShown(run.UI().winParent)) << "after the continue the level can be won";
    EXPECT_EQ(run.UI().winStarCount, 1);
    EXPECT_EQ(run.UI().winStarsCaption->text, "Won with help");
    EXPECT_EQ(run.Score().coin, 10.0) << "the reward is credited by the next-level button, as ever";
}

TEST(LoseChoices, AShortBalanceFloatsTheNoticeUpAndChangesNothing) {
    ServicesContext services;
    // One coin below the price of 30, the nearest whole balance that must be refused.
    Store::SetString("coin", "29");
    FlowRun run(NoBundles, {RescuableLevel()}, /*keepStore=*/true);
    run.Play();
    run.TapAll(FillingTaps);
    ASSERT_TRUE(run.RunUntilShown(run.UI().loseParent));
    auto* coinButton = run.Control<LevelFailGetMoveWithCoinButton>("LevelFailGetMoveWithCoinButton");
    run.app.Frame(FlowRun::Step);
    const float startY = coinButton->notEnoughText->GetTransform().localPosition.y;
    run.Click("LevelFailGetMoveWithCoinButton");
    EXPECT_TRUE(coinButton->notEnoughText->ActiveSelf());
    run.RunFor(1.0);
    EXPECT_GT(coinButton->notEnoughText->GetTransform().localPosition.y, startY + 50.0f);
    EXPECT_EQ(run.Score().coin, 29.0);
    // The key must be absent, not merely 0: a refused purchase writes nothing to it.
    EXPECT_FALSE(Store::HasKey(ScoreManager::SpentKey));
    EXPECT_EQ(GoalController::Instance->mergeAreaCount, 3);
    EXPECT_TRUE(Shown(run.UI().loseParent));
}

TEST(LoseChoices, AFullRowOfSevenOffersNoContinue) {
    // Keys 0 to 6 are all different, so seven taps fill the seven slots without a merge. An eighth
    // key, the 0 in column 10, stays on the board, so the missing offer comes from the slot limit
    // and not from having nothing left to tap.
    FlowRun run(NoBundles, {TestLevels::TextLevel({"...01234560...."}, 7, {9})});
    Store::SetString("coin", "500");
    run.Play();
    run.TapAll({{3, 16}, {4, 16}, {5, 16}, {6, 16}, {7, 16}, {8, 16}, {9, 16}});
    ASSERT_TRUE(run.RunUntilShown(run.UI().loseParent));
    EXPECT_FALSE(Shown(run.UI().continueOffer));
    // Asked directly, the controller refuses an eighth slot too, so the limit does not rest on the
    // offer being hidden.
    EXPECT_FALSE(GoalController::Instance->AddSlot());
}
