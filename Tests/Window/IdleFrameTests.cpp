// A still level is neither drawn nor swapped again, so what the window shows must still be the
// current frame: pictures taken of the window from the X server while the game rests (before
// and after a tap) are compared with the frame the game draws afresh once the window is hidden
// and shown again (which loses what it showed).
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "Tests/Window/GameRun.h"
#include "Tests/Window/ScreenshotImage.h"

namespace {

// Share of pixels that differ between two pictures of the same size (1 when the sizes differ).
double DifferentShare(const Tests::ScreenshotImage& a, const Tests::ScreenshotImage& b) {
    if (a.width != b.width || a.height != b.height || a.pixels.empty()) return 1.0;
    size_t different = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) different += !(a.pixels[i] == b.pixels[i]);
    return static_cast<double>(different) / static_cast<double>(a.pixels.size());
}

TEST(IdleFrame, TheWindowShowsTheCurrentFrameAtRestAndAfterATap) {
    if (!Tests::GameBinary) GTEST_SKIP() << "this build has no game binary";
    if (!Tests::HaveCommand("xvfb-run") || !Tests::HaveCommand("xdotool") || !Tests::HaveCommand("import"))
        GTEST_SKIP() << "xvfb-run, xdotool or ImageMagick's import is not installed";
    using Tests::GameRun;
    Tests::TempFolder data;
    const std::string rest = GameRun::Shot("idle-rest.bmp"), tapped = GameRun::Shot("idle-after-tap.bmp"),
                      fresh = GameRun::Shot("idle-fresh.bmp");

    // Once level 4 is on screen and has stood still, the window is pictured at rest; then the
    // free key at the left of the front row is clicked, and once the picture has changed and
    // stood still again the window is pictured again; then it is hidden and shown, and pictured
    // until the game has drawn it afresh; then the game is closed.
    GameRun run(data);
    const std::string window = "xdotool search --name \"^Strongbox$\" ";
    const std::string steps = run.WaitForLog(GameRun::LevelShown) + GameRun::PictureStill(rest) + GameRun::Click(68, 864) +
                              GameRun::PictureUntil(tapped, GameRun::Unlike(rest)) + GameRun::PictureStill(tapped) + window +
                              "windowunmap --sync %1\n" + window + "windowmap --sync %1\n" +
                              GameRun::PictureUntil(fresh, GameRun::SameAs(tapped)) + GameRun::Close;
    ASSERT_EQ(run.Window("--scene \"Level 4\"", GameRun::Timeline, run.Driven(steps)), 0) << run.Log();

    const std::string text = run.Log();
    std::smatch counts;
    ASSERT_TRUE(std::regex_search(text, counts, std::regex(R"((\d+) frames in [\d.]+ s of game time, (\d+) drawn)")))
        << text;
    EXPECT_LT(std::stoi(counts[2]) * 2, std::stoi(counts[1])) << "a level at rest is drawn again only when it changes";

    Tests::ScreenshotImage atRest, afterTap, drawn;
    ASSERT_TRUE(atRest.LoadBmp(rest));
    ASSERT_TRUE(afterTap.LoadBmp(tapped));
    ASSERT_TRUE(drawn.LoadBmp(fresh));
    EXPECT_GT(DifferentShare(atRest, afterTap), 0.002) << "the tap's walk and jump reached the screen";
    EXPECT_LE(DifferentShare(afterTap, drawn), 0.001) << "the window at rest shows what a fresh frame draws";
}

}  // namespace
