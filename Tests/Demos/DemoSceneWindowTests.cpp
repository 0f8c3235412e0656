// The two demo scenes in the real game binary, drawn offscreen: the frame they save shows the
// panel framework's start panel and overlays, and the built road board.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "Tests/Support/GameBinary.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Window/ScreenshotImage.h"

namespace {

class DemoSceneWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Tests::GameBinary) GTEST_SKIP() << "this build has no game binary";
    }

    // Runs `scene` for 2 s without a window or sound device and reads back its last frame.
    Tests::ScreenshotImage Shoot(const std::string& scene) {
        const std::string shot = data / (scene + ".bmp");
        const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \"" + std::string(Tests::GameBinary) +
                                    "\" --data-dir \"" + data.Path() + "\" --scene " + scene +
                                    " --seconds 2 --screenshot \"" + shot + "\" > \"" + data / "output.log" +
                                    "\" 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << scene << " did not run cleanly";
        EXPECT_EQ(Logged("[error]"), 0) << scene << " logged errors";
        Tests::ScreenshotImage image;
        EXPECT_TRUE(image.LoadBmp(shot)) << shot;
        return image;
    }

    int Logged(const std::string& fragment) const {
        std::ifstream log(data / "output.log");
        int count = 0;
        for (std::string line; std::getline(log, line);) count += line.find(fragment) != std::string::npos;
        return count;
    }

    Tests::TempFolder data;
};

}  // namespace

TEST_F(DemoSceneWindowTest, PanelsDemoShowsTheHomePanelWithItsOverlayAndButtons) {
    const Tests::ScreenshotImage image = Shoot("panels-demo");
    ASSERT_EQ(image.width, 540);
    const Tests::Rgb card = image.At(270, 560);     // the home panel's card
    const Tests::Rgb bar = image.At(20, 20);        // the top bar overlay
    const Tests::Rgb shop = image.At(270, 1085);    // the Shop button
    EXPECT_GT(card.b, 180);
    EXPECT_LT(card.r, 100);
    EXPECT_LT(bar.r, 80);
    EXPECT_GT(bar.b, bar.r);
    EXPECT_GT(shop.g, shop.r + 60);
}

TEST_F(DemoSceneWindowTest, RoadDemoShowsTheRoadAroundTheBoardOnTheGrass) {
    const Tests::ScreenshotImage image = Shoot("road-demo");
    ASSERT_EQ(image.width, 540);
    const Tests::Rgb lane = image.At(20, 300);    // the exit lane beyond the board
    const Tests::Rgb grass = image.At(450, 100);
    const Tests::Rgb tile = image.At(100, 930);   // an inner cell
    EXPECT_LT(lane.r, 150);
    EXPECT_LT(lane.g, 150);
    EXPECT_GT(grass.g, grass.r + 40);
    EXPECT_GT(grass.g, grass.b + 40);
    EXPECT_GT(tile.r, 180);
    EXPECT_GT(tile.g, 180);
    EXPECT_GT(tile.b, 180);
}
