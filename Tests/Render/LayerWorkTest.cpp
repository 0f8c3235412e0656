// The kept layer's work list: marks round out to whole cells, work is handed out as the
// rectangle around each tile's marked cells (cut at the layer's edge), a budget stops it after
// the tile that reaches it, and what is handed out is no longer marked.
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Platform/LayerWork.h"

using Engine::Platform::LayerWork;
using Engine::Platform::ScreenRect;

TEST(LayerWorkTest, HandsOutTheCellsAroundEachTilesMarksAndForgetsThem) {
    LayerWork work;
    work.Reset(300, 200);  // tiles of 128: three columns (the last 44 wide), two rows (the last 72 high)
    // Across the first tiles' edge, and a corner cut by the layer's edge.
    work.Mark({120, 10, 140, 20}, LayerWork::Now);
    work.Mark({290, 190, 400, 400}, LayerWork::Now);
    EXPECT_EQ(work.Marked(LayerWork::Now), 2 * 32 * 32 + 12 * 32 + 12 * 8);
    EXPECT_FALSE(work.Pending(LayerWork::Polish));
    const std::vector<ScreenRect> tiles = work.Take(LayerWork::Now);
    const std::vector<ScreenRect> expected = {{96, 0, 128, 32}, {128, 0, 160, 32}, {288, 160, 300, 200}};
    EXPECT_EQ(tiles, expected);
    EXPECT_FALSE(work.Pending(LayerWork::Now));
    EXPECT_TRUE(work.Take(LayerWork::Now).empty());
}

TEST(LayerWorkTest, ABudgetStopsAfterTheTileThatReachesItAndTheRestWaits) {
    LayerWork work;
    work.Reset(256, 256);
    work.MarkAll(LayerWork::Polish);
    ASSERT_EQ(work.Take(LayerWork::Polish, 1).size(), 1u) << "some work is done however small the budget";
    EXPECT_EQ(work.Marked(LayerWork::Polish), 3 * 128 * 128);
    EXPECT_EQ(work.Take(LayerWork::Polish, 128 * 128 + 1).size(), 2u);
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
