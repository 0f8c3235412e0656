// Tap selection: the press through the camera and the sphere cast, and the input locks.
#include <gtest/gtest.h>

#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/Board/GameLayers.h"
#include "Scripts/Flow/LevelManager.h"
#include "Scripts/Services/VibrationManager.h"
#include "Tests/Support/LevelRun.h"

using TestLevels::LevelRun;
using TestLevels::TextLevel;

TEST(TapSelection, TapsCountOnlyFromPointThreeFiveSeconds) {
    LevelRun run(TextLevel({"00"}, 3, {9}, 2));
    run.RunUntil(0.35 - 3 * LevelRun::Step);
    run.Tap(0, 16);
    EXPECT_EQ(run.Selection().count, 0);
    EXPECT_NE(run.KeyAt(0, 16), nullptr);
    run.RunUntil(0.35);
    run.Tap(0, 16);
    EXPECT_EQ(run.Selection().count, 1);
    EXPECT_EQ(run.KeyAt(0, 16), nullptr);
}

TEST(TapSelection, PressesAreRefusedWhileTheLevelDoesNotTakeInput) {
    const struct {
        const char* name;
        void (*block)(LevelRun&);
    } cases[] = {
        {"not playable", [](LevelRun&) { LevelManager::Instance->isGamePlayable = false; }},
        {"a pop-up open", [](LevelRun&) { LevelManager::Instance->PopUpOpened(&LevelManager::Instance->GetSceneObject()); }},
        {"finished", [](LevelRun&) { LevelManager::Instance->isGameFinished = true; }},
        {"an interface element over the board", [](LevelRun&) {
             auto* canvas = Engine::SceneObject::Create("Canvas");
             canvas->AddComponent<Engine::Canvas>();
             auto* panel = Engine::SceneObject::Create("Panel", &canvas->GetTransform());
             panel->AddComponent<Engine::RectTransform>()->StretchToParent();
             panel->AddComponent<Engine::Image>();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRun run(TextLevel({"0"}, 3, {9}, 1));
        run.RunUntil(0.4);
        c.block(run);
        run.Tap(0, 16);
        EXPECT_EQ(run.Selection().count, 0);
    }
}

TEST(TapSelection, FullRowRefusesEveryTapEvenForAGoalKey) {
    LevelRun run(TextLevel({"015"}, 2, {5}, 3));
    run.RunUntil(0.4);
    run.Tap(0, 16);
    run.Tap(1, 16);
    ASSERT_TRUE(run.Goals().FullCheck());
    run.Tap(2, 16);
    EXPECT_NE(run.KeyAt(2, 16), nullptr);
    EXPECT_EQ(run.Selection().count, 2);
}

TEST(TapSelection, TheSphereHitsTheFirstCellAlongTheRay) {
    LevelRun run(TextLevel({"0", "1"}, 3, {9}, 1));
    run.RunUntil(0.4);
    // Aimed at the edge between two cells: the one nearer the camera is met first.
    const Engine::Vec3 edge{0.0f, 0.0f, 15.5f};
    const Engine::Vec3 p = Engine::Camera::Main()->WorldToScreenPoint(edge);
    const Engine::Ray ray = Engine::Camera::Main()->ScreenPointToRay({p.x, p.y});
    auto hit = Engine::Physics::SphereCast(ray, LevelScene::SelectRadius, SelectionManager::CastDistance,
                                           Engine::LayerBit(GameLayers::Cells));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->GetComponent<Grid>(), run.Cell(0, 15));

    Engine::Input::InjectTap({p.x, p.y});
    run.Frame();
    EXPECT_EQ(VibrationManager::Instance->requestCount, 1);  // the refusal of the blocked key on 15
    EXPECT_NE(run.KeyAt(0, 16), nullptr);
    EXPECT_NE(run.KeyAt(0, 15), nullptr);
}

TEST(TapSelection, MergeLockHoldsTapsUntilItEndsUnlessANewerTakeCame) {
    LevelRun run(TextLevel({"000"}, 5, {9}, 3));
    run.RunUntil(0.4);
    SelectionManager& selection = run.Selection();
    LevelManager& level = *LevelManager::Instance;
    GoalController& host = run.Goals();

    // One lock: no tap until 0.51 s have passed.
    host.StartRoutine(selection.ClickActiveTiming(0.51f, selection.count));
    run.RunFor(0.4);
    run.Tap(0, 16);
    EXPECT_EQ(selection.count, 0);
    run.RunFor(0.15);
    EXPECT_TRUE(level.isGamePlayable);

    // Two locks 0.3 s apart and no take: input returns when the first ends and stays.
    const double t0 = run.Now();
    host.StartRoutine(selection.ClickActiveTiming(0.51f, selection.count));
    run.RunUntil(t0 + 0.3);
    host.StartRoutine(selection.ClickActiveTiming(0.51f, selection.count));
    run.RunUntil(t0 + 0.51 + LevelRun::Step);
    EXPECT_TRUE(level.isGamePlayable);

    // A take between the end of the first and the end of the second, then a third lock: the
    // second lock no longer touches the input when it ends.
    run.Tap(0, 16);
    ASSERT_EQ(selection.count, 1);
    host.StartRoutine(selection.ClickActiveTiming(0.51f, selection.count));
    run.RunUntil(t0 + 0.81 + LevelRun::Step);
    EXPECT_FALSE(level.isGamePlayable);
    run.RunFor(0.51);
    EXPECT_TRUE(level.isGamePlayable);
}
