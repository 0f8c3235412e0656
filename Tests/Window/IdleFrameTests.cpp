// A still level is neither drawn nor swapped again, so what the window shows must still be the
// current frame: pictures taken of the window from the X server while the game rests (before
// and after a tap) are compared with the frame the game draws afresh once the window is hidden
// and shown again (which loses what it showed).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "Tests/Support/GameBinary.h"
#include "Tests/Support/TempFolder.h"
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
    Tests::TempFolder data;
    const std::string rest = Tests::ScreenshotPath("idle-rest.bmp"), tapped = Tests::ScreenshotPath("idle-after-tap.bmp"),
                      fresh = Tests::ScreenshotPath("idle-fresh.bmp");
    for (const std::string& file : {rest, tapped, fresh}) std::filesystem::remove(file);

    // Level 4 settles within a second. At 3 s the window is pictured at rest; then the free key
    // at the left of the front row is tapped, and once it has walked into the row and settled
    // (two pictures half a second apart alike) the window is pictured again; then it is hidden
    // and shown, and pictured once more after the game has drawn it afresh; then the game is
    // asked to quit (SIGTERM, as closing the window).
    const std::string picture = "import -window Strongbox BMP3:";
    const std::string find = "xdotool search --sync --name \"^Strongbox$\"";
    const std::string script =
        "\"" + std::string(Tests::GameBinary) + "\" --scene \"Level 4\" --data-dir \"" + data.Path() + "\" --seconds 40 > \"" +
        data / "output.log" + "\" 2>&1 &\n" + "game=$!; sleep 3; " + picture + "\"" + rest + "\"\n" + find +
        " mousemove --window %1 68 864 click 1\n" + "sleep 2; " + picture + "\"" + tapped + "\"\n" +
        "for i in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16; do sleep 0.5; " + picture + "\"" + data / "next.bmp" + "\"; cmp -s \"" +
        (data / "next.bmp") + "\" \"" + tapped + "\" && break; mv \"" + (data / "next.bmp") + "\" \"" + tapped + "\"; done\n" +
        find + " windowunmap --sync %1; sleep 0.5; " + find + " windowmap --sync %1; sleep 1; " + picture + "\"" + fresh +
        "\"\n" + "kill $game; wait $game\n";
    std::ofstream(data / "run.sh") << script;
    const std::string command = "SDL_AUDIODRIVER=dummy xvfb-run -a -s \"-screen 0 1280x1400x24\" sh \"" +
                                (data / "run.sh") + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0);

    std::ifstream log(data / "output.log");
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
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
