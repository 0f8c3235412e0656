// The game area inside windows of any shape, and window points mapped into it.
#include <gtest/gtest.h>

#include "Engine/Platform/Letterbox.h"

namespace {

using Engine::Vec2;
using Engine::Platform::ClampToGameArea;
using Engine::Platform::FitGameArea;
using Engine::Platform::GameArea;
using Engine::Platform::InsideGameArea;
using Engine::Platform::WindowToGame;

TEST(Letterbox, GameAreaKeepsThePortraitAspectWithCentredBars) {
    struct Case {
        int width, height;
        GameArea expected;
    };
    const Case cases[] = {
        {540, 1170, {0, 0, 540, 1170}},     // the default window: no bars
        {1080, 2340, {0, 0, 1080, 2340}},
        {1280, 1170, {370, 0, 540, 1170}},  // wide: bars left and right
        {540, 1400, {0, 115, 540, 1170}},   // tall: bars below and above
        {1, 1, {0, 0, 1, 1}},               // never empty
        {0, 600, {0, 0, 0, 0}},             // a minimised window has no area
    };
    for (const Case& c : cases) {
        const GameArea a = FitGameArea(c.width, c.height);
        EXPECT_EQ(a, c.expected) << c.width << "x" << c.height << " gave " << a.x << "," << a.y << " " << a.width
                                 << "x" << a.height;
    }
}

TEST(Letterbox, WindowPointsMapToGamePixelsFromTheBottomLeft) {
    const GameArea wide = FitGameArea(1280, 1170);  // x from 370
    // The window's top-left is the game's top-left corner only without bars.
    EXPECT_EQ(WindowToGame({370, 0}, {1280, 1170}, {1280, 1170}, wide), Vec2(0, 1170));
    EXPECT_EQ(WindowToGame({370 + 270, 1170 - 100}, {1280, 1170}, {1280, 1170}, wide), Vec2(270, 100));
    // A high-density display: window points are half the drawable's pixels.
    const GameArea dense = FitGameArea(1080, 2340);
    EXPECT_EQ(WindowToGame({270, 585}, {540, 1170}, {1080, 2340}, dense), Vec2(540, 1170));
    // Points on the bars lie outside the area; clamping brings a held pointer back to the edge.
    const Vec2 onBar = WindowToGame({10, 500}, {1280, 1170}, {1280, 1170}, wide);
    EXPECT_FALSE(InsideGameArea(onBar, wide));
    EXPECT_EQ(ClampToGameArea(onBar, wide), Vec2(0, 670));
    EXPECT_TRUE(InsideGameArea({539, 0}, wide));
    EXPECT_FALSE(InsideGameArea({540, 0}, wide));
}

}  // namespace
