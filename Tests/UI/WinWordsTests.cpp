// What the win screen says: "Stage complete" while the bundle goes on, "Level complete" at its
// end, and stars that tell how the level was won.
#include <gtest/gtest.h>

#include "Scripts/Flow/WinStars.h"
#include "Tests/Flow/FlowFixture.h"

using namespace FlowTests;

namespace {

std::string Title(FlowRun& run) { return run.UI().winTitleText->text; }

int GoldStars(FlowRun& run) {
    int gold = 0;
    for (const auto& star : run.UI().winStars) gold += star->color == run.UI().starEarnedColor;
    return gold;
}

}  // namespace

TEST(WinWords, StagesOfABundleSayStageCompleteAndItsLastLevelComplete) {
    {
        FlowRun bundles(Bundles);
        bundles.Play();
        for (const char* title : {"Stage complete", "Stage complete", "Level complete", "Stage complete"}) {
            ASSERT_TRUE(bundles.WinLevel());
            EXPECT_EQ(Title(bundles), title) << "stage " << bundles.Level();
            bundles.PressNext();
        }
    }
    FlowRun single(NoBundles);
    single.Play();
    ASSERT_TRUE(single.WinLevel());
    EXPECT_EQ(Title(single), "Level complete");
}

TEST(WinWords, StarsSayFirstTryAfterALossOrWithHelp) {
    EXPECT_EQ(WinStars::Count(false, false), 3);
    EXPECT_EQ(WinStars::Count(true, false), 2);
    EXPECT_EQ(WinStars::Count(false, true), 1);
    EXPECT_EQ(WinStars::Count(true, true), 1);

    // Three 0s merge into the 1 the lock asks for; the 3 and two 0s first fill the row.
    const LevelData level = TestLevels::TextLevel({".....3000......"}, 3, {1});
    FlowRun run(NoBundles, {level, level});
    run.Play();
    run.TapAll({{6, 16}, {7, 16}, {8, 16}});
    ASSERT_TRUE(run.RunUntilShown(run.UI().winParent));
    EXPECT_EQ(GoldStars(run), 3);
    EXPECT_EQ(run.UI().winStarsCaption->text, "First try!");
    run.PressNext();

    run.TapAll({{5, 16}, {6, 16}, {7, 16}});
    ASSERT_TRUE(run.RunUntilShown(run.UI().loseParent));
    run.Click("RestartButton");
    run.app.Frame(FlowRun::Step);
    run.TapAll({{6, 16}, {7, 16}, {8, 16}});
    ASSERT_TRUE(run.RunUntilShown(run.UI().winParent));
    EXPECT_EQ(GoldStars(run), 2) << "the loss is remembered across the restart";
    EXPECT_EQ(run.UI().winStarsCaption->text, "Won after a loss");
    run.PressNext();
    EXPECT_FALSE(WinStars::LostBefore()) << "the next level starts clean";
}
