// The still layer changes what is drawn each frame, not the picture: a level drawn through it
// looks like the same moment drawn whole (STRONGBOX_STILL_LAYER=0), at rest and while a key flies
// with its shadow laid over the kept ground, and, once played and settled, the window shows what
// the whole world would: what left the layer is gone from it, what settled joined it, and what was
// drawn without samples on the way was drawn again with them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Tests/Support/GameBinary.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Window/GameRun.h"
#include "Tests/Window/ScreenshotImage.h"

namespace {

// Level 15 at `seconds` with `taps`, drawn with the layer on or off; false when the run failed.
bool Shoot(bool layer, const std::string& samples, const std::string& taps, const std::string& seconds,
           const std::string& name, Tests::ScreenshotImage& image) {
    Tests::TempFolder data;
    const std::string shot = Tests::ScreenshotPath(name);
    std::filesystem::remove(shot);
    const std::string command = "SDL_AUDIODRIVER=dummy STRONGBOX_STILL_LAYER=" + std::string(layer ? "1" : "0") +
                                " STRONGBOX_MSAA=" + samples + " " + Tests::Xvfb + " \"" + Tests::GameBinary +
                                "\" --scene \"Level 15\"" + (taps.empty() ? "" : " --taps \"" + taps + "\"") +
                                " --tap-gap 1.5 --seconds " + seconds + " --screenshot \"" + shot + "\" --data-dir \"" +
                                data.Path() + "\" > /dev/null 2>&1";
    return std::system(command.c_str()) == 0 && image.LoadBmp(shot);
}

// Share of pixels whose largest channel difference exceeds `levels`.
double ShareBeyond(const Tests::ScreenshotImage& a, const Tests::ScreenshotImage& b, int levels) {
    int beyond = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        const Tests::Rgb& p = a.pixels[i];
        const Tests::Rgb& q = b.pixels[i];
        const int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        beyond += d > levels;
    }
    return static_cast<double>(beyond) / static_cast<double>(a.pixels.size());
}

TEST(StillLayer, ALevelLooksAsIfDrawnWholeAtRestAndWhileAKeyFlies) {
    if (!Tests::GameBinary) GTEST_SKIP() << "this build has no game binary";
    if (!Tests::HaveCommand("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    struct Moment {
        const char* name;
        const char* samples;
        const char* taps;
        const char* seconds;
        double beyondFour;    // at most this share differs by more than 4 levels
        double beyondSixteen;
    };
    // At rest everything is in the multisampled layer, as the whole picture would be; in flight
    // the key is drawn live (without samples in both pictures) and its shadow laid over the layer.
    // (Through the layer a part is drawn in tiles of samples, each placed a whole number of
    // pixels away: now and then a vertex rounds so that one sample lands across an edge.)
    const Moment moments[] = {
        {"rest", "4", "", "1.5", 0.0005, 0.00002},
        {"flight", "1", "7,14;7,15", "2.2", 0.01, 0.0002},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.name);
        Tests::ScreenshotImage whole, layered;
        ASSERT_TRUE(Shoot(false, m.samples, m.taps, m.seconds, std::string("still-layer-") + m.name + "-whole.bmp", whole));
        ASSERT_TRUE(Shoot(true, m.samples, m.taps, m.seconds, std::string("still-layer-") + m.name + ".bmp", layered));
        ASSERT_EQ(whole.width, layered.width);
        ASSERT_EQ(whole.height, layered.height);
        EXPECT_LE(ShareBeyond(whole, layered, 4), m.beyondFour);
        EXPECT_LE(ShareBeyond(whole, layered, 16), m.beyondSixteen);
    }
}

// Level 15 played in real time with `taps`, the window pictured from the X server once the last
// tap is made and the picture has stood still; false when the run failed.
bool PictureSettled(bool layer, const std::string& taps, const std::string& name, Tests::ScreenshotImage& image) {
    Tests::TempFolder data;
    Tests::GameRun run(data);
    const std::string shot = Tests::GameRun::Shot(name);
    const std::string last = "scripted tap " + std::to_string(std::count(taps.begin(), taps.end(), ';') + 1) + " of";
    const std::string steps = run.WaitForLog(last) + Tests::GameRun::PictureStill(shot) + Tests::GameRun::Close;
    const std::string environment = "STRONGBOX_MSAA=4 STRONGBOX_STILL_LAYER=" + std::string(layer ? "1" : "0");
    const bool ran = run.Window("--scene \"Level 15\" --taps \"" + taps + "\" --tap-gap 1.5", environment, run.Driven(steps)) == 0;
    EXPECT_TRUE(ran) << run.Log();
    return ran && image.LoadBmp(shot);
}

TEST(StillLayer, APlayedLevelSettlesIntoThePictureOfTheWholeWorld) {
    if (!Tests::GameBinary) GTEST_SKIP() << "this build has no game binary";
    if (!Tests::HaveCommand("xvfb-run") || !Tests::HaveCommand("import")) GTEST_SKIP() << "xvfb-run or ImageMagick's import is not installed";
    // Two keys walk off and their neighbours take their colours: parts leave the layer, and
    // more than a frame's worth of them join it again once they rest.
    const std::string taps = "7,14;7,15";
    Tests::ScreenshotImage whole, layered;
    ASSERT_TRUE(PictureSettled(false, taps, "still-layer-played-whole.bmp", whole));
    ASSERT_TRUE(PictureSettled(true, taps, "still-layer-played.bmp", layered));
    ASSERT_EQ(whole.width, layered.width);
    ASSERT_EQ(whole.height, layered.height);
    EXPECT_LE(ShareBeyond(whole, layered, 4), 0.0005);
    EXPECT_LE(ShareBeyond(whole, layered, 16), 0.00002);
}

}  // namespace
