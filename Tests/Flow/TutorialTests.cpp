#include <gtest/gtest.h>

#include "Engine/Tween/Tween.h"
#include "Scripts/Flow/TutorialController.h"
#include "Scripts/Flow/TutorialManager.h"
#include "Scripts/Flow/TutorialTip.h"
#include "Scripts/Board/Grid.h"
#include "Scripts/Flow/ScenesManager.h"
#include "Scripts/UI/UIManager.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Tests/Flow/FlowFixture.h"

using namespace FlowTests;

namespace {

// Four keys in a row of the front row; the tutorial names them in a scrambled order.
LevelData TutorialLevel() {
    LevelData level = TestLevels::TextLevel({"....0000......"}, 5, {2});  // no lock for the merged 1
    // The keys stand at x 4 to 7, and the order 6, 4, 7, 5 makes sure that tapping from left to
    // right would not pass.
    level.tutorial = {{{6, 16}, {4, 16}, {7, 16}, {5, 16}}};
    return level;
}

bool HandShown() {
    // A hand object that does not exist counts as hidden, but Instance itself must already be set.
    return TutorialController::Instance->handObject && TutorialController::Instance->handObject->ActiveSelf();
}

Vec3 HandAt() { return TutorialController::Instance->handObject->GetTransform().Position(); }

Vec3 ScreenOf(GridPosition cell) {
    return Camera::Main()->WorldToScreenPoint({float(cell.x), 0.0f, float(cell.z)});
}

}  // namespace

TEST(Tutorial, OnlyTheCurrentCellTakesATapAndTheHandFollowsTheSteps) {
    FlowRun run(Bundles, {TutorialLevel()});
    run.Play();
    const auto steps = *TutorialLevel().tutorial;
    run.RunFor(0.5);
    EXPECT_FALSE(HandShown()) << "the hand waits 1 s";
    // Brings the wait to 1.05 s, just past the 1 s delay.
    run.RunFor(0.55);
    ASSERT_TRUE(HandShown());
    EXPECT_NEAR(HandAt().x, ScreenOf(steps[0]).x, 0.5f);

    // This cell holds a key and is next but one in the order, so only the tutorial can be what
    // turns the tap down.
    run.Tap(steps[1]);  // not the current cell
    run.RunFor(0.2);
    EXPECT_EQ(TutorialController::Instance->count, 0);
    EXPECT_TRUE(run.Levels().isGamePlayable);

    for (int i = 0; i < 4; ++i) {
        run.Tap(steps[i]);
        EXPECT_EQ(TutorialController::Instance->count, i + 1);
        // After the last tap there is no steps[i + 1] to compare with, so the hand is checked
        // separately below.
        if (i < 3) {
            run.RunFor(1.1);
            EXPECT_TRUE(HandShown()) << "step " << i + 1;
            EXPECT_NEAR(HandAt().x, ScreenOf(steps[i + 1]).x, 0.5f) << "step " << i + 1;
            run.RunFor(1.4);  // each move settles, the merge of the first three included
        }
    }
    // Longer than the 1 s wait, so a hand that was going to return would be visible by now.
    run.RunFor(1.5);
    EXPECT_FALSE(HandShown()) << "after the fourth tap the hand stays hidden";
}

TEST(Tutorial, PhasesMoveOnlyWhileATutorialIsPlayedAndTheLastOneShrinksTheHints) {
    FlowRun run(Bundles);
    run.Play();
    SceneObject* hints = SceneObject::Create("Hints");
    SceneObject* hand = SceneObject::Create("HandUI");
    auto* tutorial = SceneObject::Create("TutorialManager")->AddComponent<TutorialManager>();
    tutorial->hookClickParent = hints;
    tutorial->handUI = hand;

    // No tutorial is being played yet, so the call neither changes the phase nor writes it to the
    // store.
    tutorial->IncreaseTutorialPhaseValue();
    EXPECT_EQ(tutorial->tutorialPhase, 0);
    EXPECT_FALSE(Store::HasKey("tutorialPhase"));

    run.Levels().isPlayingTutorial = true;
    tutorial->IncreaseTutorialPhaseValue();
    EXPECT_EQ(Store::GetInt("tutorialPhase", -1), 1);
    EXPECT_TRUE(hand->ActiveSelf());
    // Reaching phase 2 hides the hand, starts shrinking the hints and clears isPlayingTutorial.
    // The cleared flag is what makes the third call below do nothing.
    tutorial->IncreaseTutorialPhaseValue();
    EXPECT_EQ(Store::GetInt("tutorialPhase", -1), 2);
    EXPECT_FALSE(hand->ActiveSelf());
    EXPECT_FALSE(run.Levels().isPlayingTutorial);
    // The margin lets the shrink finish, as the exact comparison with zero needs.
    run.RunFor(TutorialManager::ShrinkTime + 0.05);
    EXPECT_EQ(hints->GetTransform().localScale, Vec3(0.0f));
    tutorial->IncreaseTutorialPhaseValue();
    EXPECT_EQ(tutorial->tutorialPhase, 2) << "phases above 2 are never reached";
}

// A tap the tutorial refuses brings the hand straight back over the current cell with a bounce,
// even while it waits to move on; each step shows its caption, and an open pop-up hides both.
TEST(Tutorial, ARefusedTapRepointsTheHandAndCaptionsFollowTheSteps) {
    FlowRun run(Bundles, {TutorialLevel()});
    run.Play();
    const auto steps = *TutorialLevel().tutorial;
    run.RunFor(1.05);
    TutorialController& tutorial = *TutorialController::Instance;
    ASSERT_TRUE(tutorial.captionText);
    EXPECT_EQ(tutorial.captionText->text, "Tap a free key");
    EXPECT_TRUE(tutorial.captionObject->ActiveSelf());

    run.Tap(steps[0]);  // taken: the hand hides for a second before it moves on
    run.RunFor(0.2);
    ASSERT_FALSE(HandShown());
    run.Tap(steps[3]);  // not the current cell
    run.RunFor(1.0 / 60);
    ASSERT_TRUE(HandShown()) << "the refusal brings the hand back at once";
    EXPECT_NEAR(HandAt().x, ScreenOf(steps[1]).x, 0.5f);
    EXPECT_GT(tutorial.handObject->GetTransform().localScale.x, 1.1f);
    EXPECT_EQ(tutorial.captionText->text, TutorialController::Captions[1]);
    run.RunFor(TutorialController::RepointTime + 0.05);
    EXPECT_NEAR(tutorial.handObject->GetTransform().localScale.x, 1.0f, 1e-3f);
    EXPECT_EQ(tutorial.count, 1);

    UIManager::Instance->ChangeVisibilityOfSettingsMenu();
    run.RunFor(1.0 / 60);
    auto* group = tutorial.handObject->GetTransform().Parent()->GetSceneObject().GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->alpha, 0.0f) << "the hand and caption stay out of the settings";
    UIManager::Instance->ChangeVisibilityOfSettingsMenu();
    run.RunFor(1.0 / 60);
    EXPECT_EQ(group->alpha, 1.0f);
}

// A stage's first level opens with its card once: the store remembers it from the moment it
// opens, a tap closes it without reaching the board, and the next play of the level goes
// straight to the board.
TEST(Tutorial, AStagesTipShowsOnceAndItsClosingTapNeverReachesTheBoard) {
    EXPECT_EQ(TutorialTip::ShownKey("Opening the floor"), "tipShown_opening_the_floor");
    EXPECT_EQ(TutorialTip::ShownKey(" Walls & glass! "), "tipShown_walls_glass");
    LevelData level = WinnableLevel();
    level.stage = "Walls";
    level.tip = "Dark walls keep the keys behind them waiting.";
    FlowRun run(NoBundles, {level, level});
    run.Play();
    run.RunFor(TutorialTip::ShowDelay + 0.1);
    auto* tip = run.app.ActiveScene().FindObject("TutorialTip")->GetComponent<TutorialTip>();
    ASSERT_TRUE(tip->Open());
    EXPECT_EQ(tip->titleText->text, "Walls");
    EXPECT_EQ(tip->bodyText->text, level.tip);
    EXPECT_EQ(Store::GetInt("tipShown_walls"), 1);

    run.RunFor(TutorialTip::MinShowTime);
    run.Tap(WinningTaps[0]);
    run.RunFor(0.05);
    EXPECT_FALSE(tip->Open());
    run.RunFor(1.0);
    EXPECT_TRUE(run.app.ActiveScene().FindObject("Cell 5,16")->GetComponent<Grid>()->triggerKey)
        << "the tap that closed the card took a key";

    ScenesManager::Instance->LoadScene();  // the same level again
    run.RunFor(TutorialTip::ShowDelay + 0.5);
    EXPECT_FALSE(run.app.ActiveScene().FindObject("TutorialTip")->GetComponent<TutorialTip>()->Open());
}

// Players tap the card itself, where it says "Tap to play", as often as the board around it.
namespace {

// A level opening the stage "Walls", played until its tip card can be closed.
LevelData WallsLevel() {
    LevelData level = WinnableLevel();
    level.stage = "Walls";
    level.tip = "Dark walls keep the keys behind them waiting.";
    return level;
}

TutorialTip* OpenTip(FlowRun& run) {
    run.Play();
    run.RunFor(TutorialTip::ShowDelay + TutorialTip::MinShowTime + 0.1);
    return run.app.ActiveScene().FindObject("TutorialTip")->GetComponent<TutorialTip>();
}

}  // namespace

TEST(Tutorial, ATapOnTheTipCardItselfClosesIt) {
    FlowRun run(NoBundles, {WallsLevel()});
    TutorialTip* tip = OpenTip(run);
    ASSERT_TRUE(tip->Open());
    Vec3 corners[4];
    run.app.ActiveScene().FindObject("TapToPlay")->GetComponent<RectTransform>()->WorldCorners(corners);
    const Vec3 centre = (corners[0] + corners[2]) * 0.5f;
    Input::InjectTap({centre.x, centre.y});
    run.RunFor(0.05);
    EXPECT_FALSE(tip->Open());
}

// Escape with the card up closes the card, and the settings do not open under it.
TEST(Tutorial, EscapeClosesTheTipCardAndNothingOpensUnderIt) {
    FlowRun run(NoBundles, {WallsLevel()});
    TutorialTip* tip = OpenTip(run);
    ASSERT_TRUE(tip->Open());
    Input::InjectKey(Engine::Key::Escape);
    run.RunFor(0.05);
    EXPECT_FALSE(tip->Open());
    EXPECT_FALSE(run.UI().settingsMenu->ActiveInHierarchy());
    Input::InjectKey(Engine::Key::Escape);
    run.RunFor(0.05);
    EXPECT_TRUE(run.UI().settingsMenu->ActiveInHierarchy()) << "with the card gone, Escape opens the settings";
}
