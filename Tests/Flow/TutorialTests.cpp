/*
 * Taps through a scripted tutorial and checks the hand and the one cell that is open, then moves
 * TutorialManager through its phases on bare objects. The first test needs Play before its
 * helpers, which reach the controller and the camera through static access. The second sets
 * isPlayingTutorial by hand, since the phases depend on it.
 */
#include <gtest/gtest.h>

#include "Engine/Tween/Tween.h"
#include "Scripts/Flow/TutorialController.h"
#include "Scripts/Flow/TutorialManager.h"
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
