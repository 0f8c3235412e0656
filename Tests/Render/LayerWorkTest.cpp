// The kept layer's work list: marks round out to whole cells, work is handed out as rectangles
// around runs of marked cells in bands of the tile's height (small gaps drawn over, cut at the
// tile's width and at the layer's edge; work due now no larger than what was marked), a budget
// takes the rectangles that fit, and what is handed out is no longer marked.
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Platform/LayerWork.h"

using Engine::Platform::LayerWork;
using Engine::Platform::ScreenRect;

TEST(LayerWorkTest, HandsOutRunsOfMarkedCellsBandByBandAndForgetsThem) {
    LayerWork work;
    work.Reset(600, 200);  // bands of 128 rows: two, the last 72 high
    work.Mark({40, 10, 70, 20}, LayerWork::Polish);    // cells 1-2 of the first band
    work.Mark({100, 100, 110, 140}, LayerWork::Polish);  // cell 3, next to them, and across the bands' edge
    work.Mark({300, 10, 310, 20}, LayerWork::Polish);  // cell 9: a gap of five, a run of its own
    work.Mark({590, 190, 700, 400}, LayerWork::Polish);  // a corner cut by the layer's edge
    EXPECT_EQ(work.Marked(LayerWork::Polish), 2 * 32 * 32 + 2 * 32 * 32 + 32 * 32 + (24 * 32 + 24 * 8));
    EXPECT_FALSE(work.Pending(LayerWork::Now));
    const std::vector<ScreenRect> rects = work.Take(LayerWork::Polish);
    const std::vector<ScreenRect> expected = {{32, 0, 128, 128}, {288, 0, 320, 32}, {96, 128, 128, 160}, {576, 160, 600, 200}};
    EXPECT_EQ(rects, expected);
    EXPECT_FALSE(work.Pending(LayerWork::Polish));
    EXPECT_TRUE(work.Take(LayerWork::Polish).empty());
}

TEST(LayerWorkTest, WorkDueNowIsHandedOutNoLargerThanWhatWasMarked) {
    LayerWork work;
    work.Reset(600, 200);
    work.Mark({40, 10, 70, 20}, LayerWork::Now);
    work.Mark({100, 100, 110, 140}, LayerWork::Now);  // in the same run, and across the bands' edge
    work.Mark({300, 10, 310, 20}, LayerWork::Now);
    work.Mark({590, 190, 700, 400}, LayerWork::Now);
    EXPECT_EQ(work.Marked(LayerWork::Now), 2 * 32 * 32 + 2 * 32 * 32 + 32 * 32 + (24 * 32 + 24 * 8)) << "counted in cells";
    const std::vector<ScreenRect> expected = {{40, 10, 110, 128}, {300, 10, 310, 20}, {100, 128, 110, 140}, {590, 190, 600, 200}};
    EXPECT_EQ(work.Take(LayerWork::Now), expected);
    EXPECT_FALSE(work.Pending(LayerWork::Now));
    // What was marked before is forgotten once it is handed out.
    work.Mark({0, 0, 10, 10}, LayerWork::Now);
    EXPECT_EQ(work.Take(LayerWork::Now), (std::vector<ScreenRect>{{0, 0, 10, 10}}));
}

TEST(LayerWorkTest, ARunIsCutAtTheTilesWidthAndABudgetTakesWhatFits) {
    LayerWork work;
    work.Reset(640, 128);
    work.MarkAll(LayerWork::Polish);
    work.Unmark({256, 0, 640, 128}, LayerWork::Polish);
    work.Mark({580, 0, 600, 10}, LayerWork::Polish);  // a run of one cell after a long gap
    EXPECT_TRUE(work.Take(LayerWork::Polish, 100, false).empty());
    const std::vector<ScreenRect> first = work.Take(LayerWork::Polish, 1);
    ASSERT_EQ(first.size(), 1u) << "some work is done however small the budget";
    EXPECT_EQ(first[0], (ScreenRect{0, 0, 128, 128})) << "no wider than the tile of samples";
    const std::vector<ScreenRect> fitting = work.Take(LayerWork::Polish, 32 * 32 + 100, false);
    const std::vector<ScreenRect> expected = {{576, 0, 608, 32}};
    EXPECT_EQ(fitting, expected) << "a rectangle too large is passed over for a smaller one after it";
    EXPECT_EQ(work.Take(LayerWork::Polish).size(), 1u);
    EXPECT_FALSE(work.Pending(LayerWork::Polish));
}

TEST(LayerWorkTest, KindsAreApartAndOnlyWholeCellsAreUnmarked) {
    LayerWork work;
    work.Reset(128, 128);
    work.Mark({0, 0, 64, 64}, LayerWork::Polish);
    EXPECT_EQ(work.Unmarked({0, 0, 96, 32}, LayerWork::Polish), 32 * 32);
    EXPECT_EQ(work.Unmarked({0, 0, 96, 32}, LayerWork::Now), 3 * 32 * 32);
    work.Unmark({0, 0, 40, 64}, LayerWork::Polish);  // the cells from 32 to 64 are only partly inside
    EXPECT_EQ(work.Marked(LayerWork::Polish), 2 * 32 * 32);
    EXPECT_FALSE(work.Pending(LayerWork::Now));
}
