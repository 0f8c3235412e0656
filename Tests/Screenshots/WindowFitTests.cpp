// The first window on a desktop: it fits the display's usable area in its portrait shape, and F11
// takes it to fullscreen.
#include <gtest/gtest.h>

#include "Engine/Platform/WindowFit.h"
#include "Tests/Screenshots/Shot.h"

namespace {

using Engine::Platform::FitWindowToDisplay;
using Engine::Vec2;

TEST(WindowFitTest, ShrinksToTheUsableAreaInPortraitShapeAndNeverGrows) {
    struct Case {
        Vec2 usable, expected;
    } cases[] = {
        {{1920, 1080}, {472, 1024}},  // a laptop desktop: the height binds
        {{1280, 1400}, {540, 1170}},  // room enough: as asked
        {{2560, 1440}, {540, 1170}},  // never larger than asked
        {{400, 1400}, {400, 866}},    // a narrow display: the width binds
        {{0, 0}, {540, 1170}},        // no display known
    };
    for (const Case& c : cases) {
        const Vec2 size = FitWindowToDisplay({540, 1170}, c.usable);
        EXPECT_EQ(size, c.expected) << c.usable.x << "x" << c.usable.y;
        EXPECT_NEAR(size.x / size.y, 540.0f / 1170.0f, 0.003f);
    }
}

TEST(WindowFitShot, FirstWindowFitsA1080HighDisplayAndF11GoesFullscreen) {
    SKIP_WITHOUT_WINDOW();
    Tests::Shot fitted("window-fits-1080");
    ASSERT_TRUE(fitted.Take("--scene \"Level 1\" --seconds 0.8", {}, "1920x1080x24")) << fitted.Log();
    EXPECT_LE(fitted.image.height, 1080 - Engine::Platform::TitleBarAllowance);
    EXPECT_NEAR(static_cast<float>(fitted.image.width) / fitted.image.height, 540.0f / 1170.0f, 0.003f);
    // The top of the interface is in the picture: the settings cog's white disc near the corner.
    const Tests::Rgb cog = fitted.image.At(fitted.image.width * 102 / 1000, fitted.image.height * 58 / 1000);
    EXPECT_GT(cog.r + cog.g + cog.b, 600) << "top left shows " << int(cog.r) << "," << int(cog.g) << "," << int(cog.b);

    if (!Tests::HaveCommand("xdotool")) GTEST_SKIP() << "xdotool is not installed";
    Tests::Shot full("window-fullscreen");
    const std::string pressF11 = "xdotool search --sync --onlyvisible --name \"^Strongbox$\" key F11";
    ASSERT_TRUE(full.TakeWhile(pressF11, "--scene \"Level 1\" --seconds 1.5", "1920x1080x24")) << full.Log();
    EXPECT_EQ(full.image.width, 1920);
    EXPECT_EQ(full.image.height, 1080);
}

}  // namespace

// Titles and numbers wear the rounded display face where fonts-comfortaa is installed, the plain
// bold face otherwise, and the log says which.
TEST(FontShot, TheGameDrawsInTheRoundedFaceWhenItIsInstalled) {
    SKIP_WITHOUT_WINDOW();
    Tests::Shot shot("rounded-face");
    ASSERT_TRUE(shot.Take("--scene \"Level 5\" --seconds 0.4")) << shot.Log();
    if (std::filesystem::exists("/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"))
        EXPECT_EQ(shot.LogLines("text face: /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"), 1);
    else
        EXPECT_EQ(shot.LogLines("fonts-comfortaa is not installed"), 1);
    EXPECT_EQ(shot.LogLines("[warning]"), 0);
}
