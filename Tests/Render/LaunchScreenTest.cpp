// The launch screen falls from the splash's top colour to its bottom one, band by band, and the
// back-buffer probe's two frames of it stay one level of blue apart in every band, even where
// the blue is already at full.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Engine/Platform/LaunchScreen.h"

namespace {

using Engine::Platform::LaunchScreen;
using Engine::Platform::Rgb8;

TEST(LaunchScreen, FallsFromTheTopColourToTheBottomOneWithoutGoingBack) {
    const LaunchScreen launch{{29, 43, 83}, {18, 26, 54}};
    const int height = 1170;
    EXPECT_EQ(launch.At(0, height), (Rgb8{29, 43, 83}));
    EXPECT_EQ(launch.At(height - 1, height), (Rgb8{18, 26, 54}));
    for (int row = 1; row < height; ++row) {
        const Rgb8 above = launch.At(row - 1, height), here = launch.At(row, height);
        EXPECT_LE(here.b, above.b) << "row " << row;
        EXPECT_LE(here.r, above.r) << "row " << row;
    }
    // Easing in: the upper half changes less than the lower.
    EXPECT_GT(launch.At(height / 2, height).b, (83 + 54) / 2);
}

TEST(LaunchScreen, TheProbesFramesDifferInBlueEverywhere) {
    struct Case {
        Rgb8 top, bottom;
        int height;
    };
    const Case cases[] = {{{29, 43, 83}, {18, 26, 54}, 1170}, {{0, 0, 255}, {0, 0, 255}, 240}, {{0, 0, 0}, {0, 0, 0}, 1}};
    for (const Case& c : cases) {
        const LaunchScreen launch{c.top, c.bottom};
        for (int row = 0; row < c.height; ++row) {
            const Rgb8 a = launch.At(row, c.height), b = launch.At(row, c.height, 1);
            EXPECT_EQ(a.r, b.r);
            EXPECT_EQ(a.g, b.g);
            EXPECT_EQ(std::abs(a.b - b.b), 1) << "row " << row << " of " << c.height;
        }
    }
}

}  // namespace
