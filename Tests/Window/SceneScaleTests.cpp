// The world may be drawn into its own buffer (multisampled, or at a lower scale on a slow
// device) and scaled into the window; the interface is drawn over it at full size either way.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Tests/Support/GameBinary.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Window/ScreenshotImage.h"

namespace {

// Level 15 after it settles, with the world's scale and samples forced; false when the run failed.
bool Shoot(const std::string& scale, const std::string& samples, const std::string& name, Tests::ScreenshotImage& image) {
    Tests::TempFolder data;
    const std::string shot = Tests::ScreenshotPath(name);
    std::filesystem::remove(shot);
    const std::string command = "SDL_AUDIODRIVER=dummy STRONGBOX_SCENE_SCALE=" + scale + " STRONGBOX_MSAA=" + samples +
                                " " + Tests::Xvfb + " \"" + Tests::GameBinary +
                                "\" --scene \"Level 15\" --seconds 1.5 --screenshot \"" + shot + "\" --data-dir \"" +
                                data.Path() + "\" > /dev/null 2>&1";
    return std::system(command.c_str()) == 0 && image.LoadBmp(shot);
}

// Share of differing pixels in a rectangle of two pictures of the same size.
double DifferentShare(const Tests::ScreenshotImage& a, const Tests::ScreenshotImage& b, int x0, int y0, int w, int h) {
    int different = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) different += !(a.At(x, y) == b.At(x, y));
    return static_cast<double>(different) / (w * h);
}

TEST(SceneScale, AWorldDrawnSmallerOrMultisampledKeepsTheInterfaceSharp) {
    if (!Tests::GameBinary) GTEST_SKIP() << "this build has no game binary";
    if (!Tests::HaveCommand("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    Tests::ScreenshotImage direct, multisampled, half;
    ASSERT_TRUE(Shoot("1", "1", "scene-direct.bmp", direct));
    ASSERT_TRUE(Shoot("1", "4", "scene-msaa.bmp", multisampled));
    ASSERT_TRUE(Shoot("0.5", "1", "scene-half.bmp", half));
    ASSERT_EQ(half.width, direct.width);
    ASSERT_EQ(multisampled.width, direct.width);

    // The board (the keys' rows) shows the world; the settings button is interface.
    const int boardX = 40, boardY = 820, boardW = 460, boardH = 240;
    const int buttonX = 40, buttonY = 52, buttonW = 30, buttonH = 30;  // inside its disc
    EXPECT_GT(DifferentShare(direct, half, boardX, boardY, boardW, boardH), 0.05) << "the world is drawn at half size";
    EXPECT_LT(DifferentShare(direct, half, boardX, boardY, boardW, boardH), 0.9) << "but still drawn";
    EXPECT_GT(DifferentShare(direct, multisampled, boardX, boardY, boardW, boardH), 0.005) << "edges are smoothed";
    EXPECT_LT(DifferentShare(direct, multisampled, boardX, boardY, boardW, boardH), 0.3) << "only edges change";
    EXPECT_EQ(DifferentShare(direct, half, buttonX, buttonY, buttonW, buttonH), 0.0) << "the interface stays sharp";
    EXPECT_EQ(DifferentShare(direct, multisampled, buttonX, buttonY, buttonW, buttonH), 0.0);
}

}  // namespace
