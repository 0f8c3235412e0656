#include <gtest/gtest.h>

#include "Engine/UI/Graphic.h"
#include "Scripts/UI/UIManager.h"
#include "Tests/Flow/FlowFixture.h"

using namespace FlowTests;

namespace {

std::string LabelText(FlowRun& run) {
    SceneObject* label = run.app.ActiveScene().FindObject("LevelBundleLabel");
    return label && label->ActiveInHierarchy() ? label->GetComponent<Text>()->text : "(hidden)";
}

}  // namespace

// The line under the bundle dots names the stage the dots show, of how many: "Stage 2 of 3" on
// the second level of a bundle of three, "Stage 1 of 2" on a bundle of two, nothing for a lone
// level; the "Lv" number goes on counting bundles as before.
TEST(BundleLabel, SaysWhichStageOfHowManyTheDotsShow) {
    FlowRun run(Bundles);
    const char* expected[] = {"Stage 1 of 3", "Stage 2 of 3", "Stage 3 of 3", "Stage 1 of 2", "Stage 2 of 2", ""};
    for (const char* line : expected) {
        run.Play();
        run.RunFor(0.1);
        EXPECT_EQ(LabelText(run), line) << "level " << run.Level();
        EXPECT_EQ(UIManager::Instance->levelText->text.rfind("Lv ", 0), 0u);
        run.TapAll(WinningTaps);
        ASSERT_TRUE(run.RunUntilShown(UIManager::Instance->winParent));
        ScenesManager::Instance->LoadScene();
        run.RunFor(0.05);
    }
}
