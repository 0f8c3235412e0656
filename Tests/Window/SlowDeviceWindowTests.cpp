// The frame-rate watchdog in a real window: frames held long by the test hook make the game run
// as on a slow device; the verdict is stored, and the next level is drawn without shadows.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "Tests/Window/GameRun.h"
#include "Tests/Window/ScreenshotImage.h"

namespace {

using Tests::GameRun;

int Luma(const Tests::Rgb& p) { return (p.r * 299 + p.g * 587 + p.b * 114) / 1000; }

TEST(SlowDeviceWindow, HeldFramesStoreTheSlowVerdictAndTheNextLevelHasNoShadows) {
    if (!Tests::GameBinary) GTEST_SKIP() << "this build has no game binary";
    if (!Tests::HaveCommand("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    Tests::TempFolder slow, fresh;
    // The player is at level 10, past the tutorial: its board stands still until tapped, so the
    // window draws few frames and the rest pass at the pacer's quick rate.
    std::ofstream(slow / "prefs.json") << R"({"LevelIndex": 9})";

    // Each drawn frame held 40 ms longer: about 18 drawn frames a second, for the 13 s the
    // watchdog measures.
    GameRun measuring(slow, "measuring.log");
    ASSERT_EQ(measuring.Window("--seconds 14", "STRONGBOX_FRAME_STRETCH_MS=40"), 0) << measuring.Log();
    EXPECT_EQ(measuring.Logged("below 28"), 1) << measuring.Log();
    EXPECT_EQ(measuring.Logged("scene light: no shadows"), 0) << "the level playing when the verdict came keeps its shadows";
    std::ifstream prefs(slow / "prefs.json");
    const std::string saved((std::istreambuf_iterator<char>(prefs)), std::istreambuf_iterator<char>());
    const std::string verdict = "\"isFPSBelowMinValue\": 1";
    const size_t at = saved.find(verdict);
    ASSERT_NE(at, std::string::npos) << saved;
    // The other device has the same save but was never found slow.
    std::string sameSave = saved;
    sameSave.replace(at, verdict.size(), "\"isFPSBelowMinValue\": 0");
    std::ofstream(fresh / "prefs.json") << sameSave;

    // The next run starts with the stored verdict; a fresh device keeps its shadows.
    // A short loading bar: the level is up half a second in.
    const std::string remote = fresh / "remote.json";
    std::ofstream(remote) << R"({"loadingSceneDelayTime": 0.3})";
    const std::string quick = "--remote-config \"" + remote + "\" --seconds 2 --screenshot ";
    const std::string withoutShadows = GameRun::Shot("slow-device-level.bmp");
    const std::string withShadows = GameRun::Shot("fresh-device-level.bmp");
    GameRun next(slow, "next.log"), other(fresh, "fresh.log");
    ASSERT_EQ(next.Window(quick + "\"" + withoutShadows + "\""), 0) << next.Log();
    ASSERT_EQ(other.Window(quick + "\"" + withShadows + "\""), 0) << other.Log();
    GameRun::KeepPngCopy(withoutShadows);
    GameRun::KeepPngCopy(withShadows);
    EXPECT_EQ(next.Logged("scene light: no shadows"), 1);
    EXPECT_EQ(other.Logged("scene light: no shadows"), 0);

    // The same moment of the same level on the fixed clock: only the shadows differ, and where
    // they were the slow device's picture is lighter. Its world is drawn at a lower resolution, so
    // the pictures are compared in blocks of 6 x 6 pixels, over which a softer edge evens out.
    Tests::ScreenshotImage a, b;
    ASSERT_TRUE(a.LoadBmp(withoutShadows));
    ASSERT_TRUE(b.LoadBmp(withShadows));
    ASSERT_EQ(a.pixels.size(), b.pixels.size());
    constexpr int Block = 6;
    auto blockLuma = [](const Tests::ScreenshotImage& image, int bx, int by) {
        int sum = 0;
        for (int y = by * Block; y < (by + 1) * Block; ++y)
            for (int x = bx * Block; x < (bx + 1) * Block; ++x) sum += Luma(image.At(x, y));
        return sum / (Block * Block);
    };
    size_t lighter = 0, darker = 0;
    for (int by = 0; by < a.height / Block; ++by)
        for (int bx = 0; bx < a.width / Block; ++bx) {
            const int d = blockLuma(a, bx, by) - blockLuma(b, bx, by);
            lighter += d > 12;
            darker += d < -12;
        }
    lighter *= Block * Block;  // in pixels, as the shares below count them
    darker *= Block * Block;
    EXPECT_GT(lighter, a.pixels.size() / 50) << "no shadow went away";
    EXPECT_LT(darker, lighter / 10) << "more than the shadows changed";
}

}  // namespace
