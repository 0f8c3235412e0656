// The real game binary, in a window under Xvfb and on the offscreen video driver, and headless.
// The window tests look at the frame it saves: a drawn scene, not a blank window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "Tests/Support/GameBinary.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Window/GameRun.h"
#include "Tests/Window/ScreenshotImage.h"

namespace {

// Runs the binary on the renderer's placeholder scene with a fresh data folder and no sound
// device; returns its exit status.
int RunGame(const std::string& prefix, const std::string& arguments, const Tests::TempFolder& data) {
    const std::string command = "SDL_AUDIODRIVER=dummy " + prefix + " \"" + Tests::GameBinary + "\" --scene Placeholder --data-dir \"" +
                                data.Path() + "\" " + arguments + " > \"" + data / "output.log" + "\" 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Colours counted coarsely (so that antialiasing does not inflate the count).
size_t DistinctColours(const Tests::ScreenshotImage& image) {
    std::set<int> colours;
    for (const Tests::Rgb& p : image.pixels) colours.insert((p.r >> 4) << 8 | (p.g >> 4) << 4 | (p.b >> 4));
    return colours.size();
}

// Share of the centre region's pixels that differ from the top-left corner (backdrop there: the
// camera's background or an interface band). A blank window has none.
double CentreCoverage(const Tests::ScreenshotImage& image) {
    const Tests::Rgb corner = image.At(2, 2);
    int covered = 0, total = 0;
    for (int y = image.height * 3 / 8; y < image.height * 5 / 8; ++y)
        for (int x = image.width / 4; x < image.width * 3 / 4; ++x, ++total) covered += !(image.At(x, y) == corner);
    return total ? static_cast<double>(covered) / total : 0.0;
}

// A PNG copy beside the BMP, for people (and image viewers) to look at.
void KeepPngCopy(const std::string& bmp) {
    if (!Tests::HaveCommand("convert")) return;
    const std::string png = bmp.substr(0, bmp.size() - 4) + ".png";
    std::system(("convert \"" + bmp + "\" \"" + png + "\" >/dev/null 2>&1").c_str());
}

void ExpectASceneIn(const std::string& path) {
    Tests::ScreenshotImage image;
    ASSERT_TRUE(image.LoadBmp(path)) << path;
    EXPECT_EQ(image.width, 540);
    EXPECT_EQ(image.height, 1170);
    EXPECT_GE(DistinctColours(image), 12u) << "the frame looks blank: " << path;
    EXPECT_GT(CentreCoverage(image), 0.5) << "the middle of the frame shows only background: " << path;
    KeepPngCopy(path);
}

// Lines of the run's log at this level ("[error]", "[warning]") that mention `about`.
int LoggedLines(const Tests::TempFolder& data, const std::string& level, const std::string& about = {}) {
    std::ifstream log(data / "output.log");
    int count = 0;
    for (std::string line; std::getline(log, line);)
        count += line.find(level) != std::string::npos && line.find(about) != std::string::npos;
    return count;
}

class WindowTest : public testing::Test {
protected:
    void SetUp() override {
        if (!Tests::GameBinary) GTEST_SKIP() << "this build has no game binary";
    }
    Tests::TempFolder data;
};

TEST_F(WindowTest, HeadlessRunEndsCleanlyAfterItsSeconds) {
    EXPECT_EQ(RunGame("", "--headless --seconds 2", data), 0);
}

TEST_F(WindowTest, WindowUnderXvfbShowsTheScene) {
    if (!Tests::HaveCommand("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string shot = Tests::ScreenshotPath("window.bmp");
    std::filesystem::remove(shot);
    ASSERT_EQ(RunGame(Tests::Xvfb, "--seconds 1 --screenshot \"" + shot + "\"", data), 0);
    ExpectASceneIn(shot);
    EXPECT_EQ(LoggedLines(data, "[error]"), 0) << "shaders, GL calls and the scene run without errors";
    EXPECT_EQ(LoggedLines(data, "[info]", "frame work: mean"), 1) << "the run ends by saying how long its frames took";
}

// A window made wider keeps the game area's aspect, centred between bars of the game's own
// background colour (one even colour, not black).
TEST_F(WindowTest, WiderWindowLetterboxesTheGameArea) {
    if (!Tests::HaveCommand("xvfb-run") || !Tests::HaveCommand("xdotool")) GTEST_SKIP() << "xvfb-run or xdotool is not installed";
    const std::string shot = Tests::ScreenshotPath("window-wide.bmp");
    std::filesystem::remove(shot);
    // The game and, once its window exists, xdotool widening it, on one X server.
    const std::string script = "sh -c '\"$0\" \"$@\" & xdotool search --sync --onlyvisible --name \"^Strongbox$\" windowsize %@ 1000 1170; wait $!'";
    ASSERT_EQ(RunGame(std::string(Tests::Xvfb) + " " + script, "--seconds 2 --screenshot \"" + shot + "\"", data), 0);
    KeepPngCopy(shot);
    Tests::ScreenshotImage image;
    ASSERT_TRUE(image.LoadBmp(shot));
    ASSERT_EQ(image.width, 1000);
    ASSERT_EQ(image.height, 1170);
    const int left = (1000 - 540) / 2;  // the area is 540 wide at this height
    // The left bar only: a screenshot run draws one frame, and the software driver's surface
    // still has the width it had before that frame's first swap (540), so nothing lands right of it.
    const Tests::Rgb bar = image.At(left - 2, 0);
    EXPECT_FALSE(bar == Tests::Rgb{}) << "the bars are black";
    for (int y = 0; y < image.height; y += 50) EXPECT_EQ(image.At(left - 2, y), bar) << "left bar at y " << y;
    EXPECT_FALSE(image.At(left + 2, 2) == Tests::Rgb{}) << "the game area starts where the bar ends";
    EXPECT_FALSE(image.At(500, 585) == Tests::Rgb{});
}

// A mouse click on the placeholder's button goes through the platform's input, the interface and
// the button, and the next frames show it: the button turns orange.
TEST_F(WindowTest, ClickReachesTheInterface) {
    if (!Tests::HaveCommand("xvfb-run") || !Tests::HaveCommand("xdotool") || !Tests::HaveCommand("convert"))
        GTEST_SKIP() << "xvfb-run, xdotool or ImageMagick is not installed";
    using Tests::GameRun;
    const std::string shot = GameRun::Shot("window-tapped.bmp");
    // The button's centre: 260 reference units above the bottom, half the height of 1080 x 2340
    // shown at 540 x 1170; window coordinates count from the top. The scene moves on by itself,
    // so the window is pictured until the button shows orange (or the time is up).
    const std::string orange = "[ \"$(convert \"$picture\" -format '%[fx:p{150,1040}.r>0.78&&p{150,1040}.b<0.31]' info:)\" = 1 ]";
    GameRun run(data);
    const std::string steps = run.WaitForLog("timeline: scene Placeholder first presented") + GameRun::Click(270, 1040) +
                              GameRun::PictureUntil(shot, orange, 30) + GameRun::Close;
    ASSERT_EQ(run.Window("--scene Placeholder", GameRun::Timeline, run.Driven(steps)), 0) << run.Log();
    KeepPngCopy(shot);
    Tests::ScreenshotImage image;
    ASSERT_TRUE(image.LoadBmp(shot));
    const Tests::Rgb button = image.At(150, 1040);
    EXPECT_GT(button.r, 200) << "the button did not turn orange";
    EXPECT_LT(button.b, 80);
}

// No X server at all, and the ES 3.0 context with its own shader header.
TEST_F(WindowTest, OffscreenEsContextShowsTheScene) {
    const std::string shot = Tests::ScreenshotPath("offscreen-es.bmp");
    std::filesystem::remove(shot);
    ASSERT_EQ(RunGame("SDL_VIDEODRIVER=offscreen STRONGBOX_GL=es", "--seconds 1 --screenshot \"" + shot + "\"", data), 0);
    ExpectASceneIn(shot);
    EXPECT_EQ(LoggedLines(data, "[error]"), 0) << "the ES shaders compile and GL calls succeed";
}

// The disk driver writes what the device mixed into a file: the scene's start chime must be in it.
TEST_F(WindowTest, SceneSoundReachesTheAudioDevice) {
    const std::string samples = data / "audio.raw";
    ASSERT_EQ(RunGame("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=\"" + samples + "\"",
                      "--seconds 0.6", data),
              0);
    std::ifstream file(samples, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty()) << "the audio device wrote nothing";
    EXPECT_TRUE(std::any_of(bytes.begin(), bytes.end(), [](char b) { return b != 0; })) << "only silence was played";
}

// Without the font the game still runs and draws; text is skipped after one warning.
TEST_F(WindowTest, MissingFontWarnsOnceAndTheSceneStillDraws) {
    const std::string shot = Tests::ScreenshotPath("no-font.bmp");
    std::filesystem::remove(shot);
    ASSERT_EQ(RunGame("SDL_VIDEODRIVER=offscreen STRONGBOX_FONT=/nonexistent/font.ttf",
                      "--seconds 0.5 --screenshot \"" + shot + "\"", data),
              0);
    ExpectASceneIn(shot);
    EXPECT_EQ(LoggedLines(data, "[warning]", "font"), 1);
}

TEST_F(WindowTest, UnwritableScreenshotPathFailsTheRun) {
    EXPECT_NE(RunGame("SDL_VIDEODRIVER=offscreen", "--seconds 0.2 --screenshot /proc/strongbox/frame.bmp", data), 0);
}

}  // namespace
