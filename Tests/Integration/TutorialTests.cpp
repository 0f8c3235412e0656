// The board tutorial: four cells in order, a hand over the current one.
#include <gtest/gtest.h>

#include "Scripts/Flow/TutorialController.h"
#include "Scripts/Services/VibrationManager.h"
#include "Tests/Support/LevelRun.h"

using TestLevels::LevelRun;
using TestLevels::TextLevel;

namespace {

LevelData TutorialLevel() {
    LevelData level = TextLevel({"0123", "__4_"}, 5, {9}, 4);
    level.tutorial = {{{0, 16}, {1, 16}, {2, 16}, {3, 16}}};
    return level;
}

bool HandShown() { return TutorialController::Instance->handObject->ActiveSelf(); }

}  // namespace

TEST(Tutorial, OnlyTheCurrentCellTakesATapAndTheHandFollows) {
    LevelRun run(TutorialLevel());
    TutorialController& tutorial = *TutorialController::Instance;
    run.RunUntil(0.4);
    EXPECT_FALSE(HandShown());
    run.RunUntil(1.0 + LevelRun::Step);
    ASSERT_TRUE(HandShown());
    const Engine::Vec3 over = Engine::Camera::Main()->WorldToScreenPoint({0, 0, 16});
    EXPECT_NEAR(tutorial.handObject->GetTransform().Position().x, over.x, 0.5f);
    EXPECT_NEAR(tutorial.handObject->GetTransform().Position().y, over.y, 0.5f);

    run.Tap(1, 16);  // not the current cell: nothing at all
    EXPECT_NE(run.KeyAt(1, 16), nullptr);
    EXPECT_EQ(tutorial.count, 0);

    for (int step = 0; step < 4; ++step) {
        run.Tap(step, 16);
        EXPECT_EQ(run.KeyAt(step, 16), nullptr) << step;
        EXPECT_EQ(tutorial.count, step + 1);
        run.RunFor(0.6);
    }
    EXPECT_EQ(run.Selection().count, 0);  // tutorial takes are not counted
    EXPECT_FALSE(HandShown());
    run.RunFor(1.5);  // the hand routine started by the third tap ends after the fourth
    EXPECT_FALSE(HandShown());
}

TEST(Tutorial, BlockedKeyOnTheCurrentCellGivesNoRefusal) {
    LevelData level = TextLevel({"1_", "0_"}, 3, {9}, 2);
    level.tutorial = {{{0, 15}, {0, 16}, {1, 16}, {1, 15}}};  // the first is blocked by (0, 16)
    LevelRun run(level);
    run.RunUntil(0.4);
    ASSERT_TRUE(run.Cell(0, 15)->tutorialActive);
    ASSERT_FALSE(run.Cell(0, 15)->clickActive);
    run.Tap(0, 15);
    EXPECT_EQ(VibrationManager::Instance->requestCount, 0);
    EXPECT_NE(run.KeyAt(0, 15), nullptr);
    EXPECT_EQ(TutorialController::Instance->count, 0);
}
