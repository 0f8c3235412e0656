// Goals: the claim, the flight to the lock, the lock's close and the finish with the safe box.
#include <gtest/gtest.h>

#include "Engine/Audio/Audio.h"
#include "Engine/Scene/SceneObject.h"
#include "Scenes/LevelLook.h"
#include "Scripts/Services/VibrationManager.h"
#include "Tests/Support/LevelRun.h"

using Engine::SceneObject;
using TestLevels::LevelRun;
using TestLevels::TextLevel;

namespace {

// The finish test expects 270 on axis 2 (z) and 100 on axis 1 (y), so the wrapped range has to
// reach past 180 instead of folding into negative angles.
float Angle(SceneObject& o, int axis) { return Engine::WrapAngle(o.GetTransform().LocalEulerAngles()[axis]); }

}  // namespace

TEST(Goals, EqualGoalsTakeKeysInGoalOrder) {
    LevelRun run(TextLevel({"22"}, 3, {2, 2}, 2));
    run.RunUntil(0.4);
    // Both keys are fetched before the taps: a tap empties the cell, and KeyAt would then find
    // nothing there to compare with later.
    Key* first = run.KeyAt(0, 16);
    Key* second = run.KeyAt(1, 16);
    run.Click(0, 16);
    // The claim is checked right after the click, well before the key arrives. That early mark is
    // what sends the second 2 on to goal 1, although goal 0 still waits for its key.
    EXPECT_TRUE(run.Goal(0).checkFinishStart);
    EXPECT_FALSE(run.Goal(1).checkFinishStart);
    run.Click(1, 16);
    EXPECT_TRUE(run.Goal(1).checkFinishStart);
    run.RunFor(1.0);
    EXPECT_TRUE(first->GetTransform().IsChildOf(run.Goal(0).GetTransform()));
    EXPECT_TRUE(second->GetTransform().IsChildOf(run.Goal(1).GetTransform()));
}

// The goal's own start and the controller's set-up agree whichever runs first.
TEST(Goals, SetUpShowsTheValueInItsColourInEitherOrder) {
    const ColorScriptablePtr colors = LevelLook::MakeColorScriptable();
    for (bool goalFirst : {true, false}) {
        SCOPED_TRACE(goalFirst ? "goal first" : "controller first");
        Engine::App app;
        GoalSystem* goal = nullptr;
        {
            Engine::BuildScope build;
            auto makeGoal = [&] {
                SceneObject* o = SceneObject::Create("Goal");
                goal = o->AddComponent<GoalSystem>();
                goal->meshRenderer = o->AddComponent<Engine::MeshRenderer>();
                // Black stands for "not set up yet": the colour checks below pass through the
                // set-up as long as palette entry 7 is not black itself.
                goal->meshRenderer->SetSharedMaterials({Engine::Material::Make("Lit", Engine::Color::Black())});
                goal->targetText = SceneObject::Create("Text", &o->GetTransform())->AddComponent<Engine::TextMesh>();
                goal->childObject = SceneObject::Create("Lock", &o->GetTransform());
            };
            if (goalFirst) makeGoal();
            auto* controller = SceneObject::Create("GoalController")->AddComponent<GoalController>();
            if (!goalFirst) makeGoal();
            controller->colorScriptable = colors;
            controller->targetColors = {7};
            controller->allGoal = {goal};
        }
        // One frame has to be enough for both starts, since the text, the colour and the active
        // flag are read straight after it.
        app.StepFrames(1);
        EXPECT_EQ(goal->targetText->text, "7");
        EXPECT_EQ(goal->meshRenderer->SharedMaterials()[0]->color, colors->colorOptions[7].normalMaterial->color);
        EXPECT_EQ(goal->TargetMaterial()->color, colors->colorOptions[7].normalMaterial->color);
        EXPECT_TRUE(goal->active);
    }
}

TEST(Goals, TappedKeyForAGoalFliesThereWithoutEnteringTheRow) {
    LevelRun run(TextLevel({"3"}, 3, {3}, 1));
    run.RunUntil(0.4);
    Key* key = run.KeyAt(0, 16);
    Grid* cell = run.Cell(0, 16);
    run.Click(0, 16);
    const double tap = run.Now();
    EXPECT_EQ(cell->triggerKey, nullptr);  // emptied by the tap at once
    // The link between cell and key is cut in two stages: the cell lets go of the key at the tap,
    // while the key keeps pointing at the cell for another 0.3 s.
    EXPECT_EQ(key->triggerGrid, cell);
    EXPECT_EQ(run.Row(), (std::vector<int>{-1, -1, -1}));
    // Stopping one step before and one step after 0.3 s pins the release to that moment, which a
    // single later check could not do.
    run.RunUntil(tap + 0.3 - LevelRun::Step);
    EXPECT_EQ(key->triggerGrid, cell);
    run.RunUntil(tap + 0.3 + LevelRun::Step);
    EXPECT_EQ(key->triggerGrid, nullptr);
    run.RunFor(1.0);
    EXPECT_EQ(run.Row(), (std::vector<int>{-1, -1, -1}));
    // A key bound for a goal still counts as a take, although the row stays at -1 in its three
    // slots throughout.
    EXPECT_EQ(run.Selection().count, 1);
}

TEST(Goals, LastGoalOpensTheSafeAndStartsTheWinThreeAndAHalfSecondsAfterItsFlight) {
    LevelRun run(TextLevel({"5"}, 3, {5}, 1));
    run.RunUntil(0.4);
    GoalController& goals = run.Goals();
    GoalSystem& goal = run.Goal(0);
    run.Click(0, 16);
    const double flight = run.Now();

    // The flag is bracketed by one step on either side of 2.1 s, so a lock that closes early fails
    // here just as a late one does.
    run.RunUntil(flight + 2.1 - LevelRun::Step);
    EXPECT_FALSE(goal.checkFinish);
    run.RunUntil(flight + 2.1 + LevelRun::Step);
    EXPECT_TRUE(goal.checkFinish);  // closed
    run.RunUntil(flight + 2.4 + LevelRun::Step);
    EXPECT_FALSE(goal.GetSceneObject().ActiveSelf());  // gone, with its key
    EXPECT_NE(Angle(*goals.safeBoxRotate, 2), 0.0f);  // the dial is turning
    EXPECT_FALSE(run.Status().resultTime);

    // The win starts at 3.5 s; running on to 5.0 leaves the dial and the door 1.5 s to come to
    // rest before their angles are read.
    run.RunUntil(flight + 5.0);
    EXPECT_EQ(run.Status().result, UIManager::Result::Won);
    // resultTime is empty until a result exists, so the test must stop here before the next line
    // dereferences it.
    ASSERT_TRUE(run.Status().resultTime);
    EXPECT_NEAR(*run.Status().resultTime - flight, 3.5, 2 * LevelRun::Step);
    EXPECT_NEAR(Angle(*goals.safeBoxRotate, 2), 270.0f, 0.5f);
    EXPECT_NEAR(Angle(*goals.safeBoxDoor, 1), 100.0f, 0.5f);
    EXPECT_EQ(goals.safeBoxEffect->PlayCount(), 1);
    EXPECT_EQ(run.Status().winRequests, 1);
}

// The lock's close, 0.9 s into the flight: the unlock sound at 1.1, the shackle aside by 1.5,
// the burst at 1.9 as the goal shrinks away, the lock upright when its shake ends at 2.1, and
// the burst, out of the goal by then, lives on after the goal is switched off.
TEST(Goals, LockOpensStepByStepAndItsBurstOutlivesTheGoal) {
    LevelRun run(TextLevel({"5"}, 3, {5}, 1));
    run.RunUntil(0.4);
    GoalSystem& goal = run.Goal(0);
    // Counts from the current App's play log on each call, so the same lambda gives 0 before the
    // unlock and 1 after it; the comparison adds 1 for a matching clip and 0 for another.
    auto unlocks = [] {
        int n = 0;
        for (const Engine::PlayedSound& s : Engine::App::Current().GetSystem<Engine::AudioSystem>().PlayLog())
            n += s.clip == "unlock";
        return n;
    };
    run.Click(0, 16);
    const double flight = run.Now();

    run.RunUntil(flight + 1.1 - 2 * LevelRun::Step);
    EXPECT_EQ(unlocks(), 0);
    run.RunUntil(flight + 1.1 + LevelRun::Step);
    EXPECT_EQ(unlocks(), 1);
    EXPECT_EQ(VibrationManager::Instance->requestCount, 2);  // the tap's, then the unlock's

    run.RunUntil(flight + 1.5 + LevelRun::Step);
    EXPECT_NEAR(goal.lockObject->GetTransform().localPosition.x, -0.4f, 1e-3f);
    run.RunUntil(flight + 1.9 - 2 * LevelRun::Step);
    EXPECT_EQ(goal.closeEffect->PlayCount(), 0);
    run.RunUntil(flight + 1.9 + LevelRun::Step);
    EXPECT_EQ(goal.closeEffect->PlayCount(), 1);
    // The burst's gradient has to begin in the goal's own target colour.
    EXPECT_EQ(goal.colorOverLifetimeGradient.Evaluate(0.0f), goal.TargetMaterial()->color);

    run.RunUntil(flight + 2.1 + LevelRun::Step);
    EXPECT_TRUE(goal.checkFinish);
    EXPECT_LT(glm::length(goal.GetTransform().localScale), 1e-3f);
    const Engine::Vec3 e = goal.childObject->GetTransform().LocalEulerAngles();
    // DeltaAngle takes the short way round, so a lock resting at 359.995 degrees counts as 0.005
    // off upright, not as nearly a full turn.
    for (float a : {e.x, e.y, e.z}) EXPECT_NEAR(Engine::DeltaAngle(0.0f, a), 0.0f, 1e-2f);

    run.RunUntil(flight + 2.4 + LevelRun::Step);
    EXPECT_FALSE(goal.GetSceneObject().ActiveSelf());
    // ActiveInHierarchy also depends on the parents: a burst still parented to the goal would read
    // as inactive here, since the goal has just been switched off.
    EXPECT_TRUE(goal.closeEffect->GetSceneObject().ActiveInHierarchy());
}

TEST(Goals, LastTwoFlightsCloseTogetherRunTheFinishTwiceYetWinOnce) {
    // With two steps between the taps the finish runs for both keys; with half a second between
    // them it runs once. The second row guards against a finish that runs twice regardless of the
    // gap.
    const struct {
        double gap;
        int finishRuns;
    } cases[] = {{2 * LevelRun::Step, 2}, {0.5, 1}};
    for (auto c : cases) {
        SCOPED_TRACE(c.gap);
        LevelRun run(TextLevel({"12"}, 3, {1, 2}, 2));
        run.RunUntil(0.4);
        run.Click(0, 16);
        run.RunFor(c.gap);
        run.Click(1, 16);
        // Six seconds cover the 3.5 s from a flight to its win start, even for the second key of
        // the wider gap.
        run.RunFor(6.0);
        // Each run of the finish asks for two heavy haptics (door, hand-off) and one win start.
        EXPECT_EQ(VibrationManager::Instance->heavyRequestCount, 2 * c.finishRuns);
        EXPECT_EQ(run.Status().winRequests, c.finishRuns);
        EXPECT_EQ(run.Status().result, UIManager::Result::Won);
    }
}
