// The next-level button's coins in a real window: the game plays a short first level by itself,
// taps Next, and two screenshots on the fixed clock catch the coins holding by the button and
// then flying up to the counter.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "Tests/Window/GameRun.h"
#include "Tests/Window/ScreenshotImage.h"

namespace {

using Tests::GameRun;

// Remote values with a short loading bar, so the first level comes sooner; no shorter than the
// world's warm-up behind it (a window's full bar waits for it, about a second of frames), so
// that the window runs' clock meets the headless run's.
constexpr const char* QuickStart = R"({"loadingSceneDelayTime": 1.2})";
// A first level won in three quick taps (each key opens its lock), worth 3 coins: the win comes
// about 8 s in instead of the tutorial's 16, which halves what the window runs draw.
constexpr const char* QuickLevel = R"({"columns": 14, "rows": 17, "mergeSlots": 3, "goals": [1, 1, 1], "tapGap": 0.5,
 "cells": [{"x": 5, "z": 16, "state": "Key", "key": 1}, {"x": 6, "z": 16, "state": "Key", "key": 1},
           {"x": 7, "z": 16, "state": "Key", "key": 1}, {"x": 6, "z": 15, "state": "Key"}],
 "solution": [[5, 16], [6, 16], [7, 16]]})";

// The game's assets with the quick level as level 1 (everything else linked in place).
std::string QuickAssets(const Tests::TempFolder& folder) {
    namespace fs = std::filesystem;
    const fs::path shipped = fs::path(STRONGBOX_SOURCE_DIR) / "Assets";
    const fs::path assets = folder / "assets";
    fs::create_directories(assets / "Levels");
    for (const fs::directory_entry& e : fs::directory_iterator(shipped))
        if (e.path().filename() != "Levels") fs::create_symlink(e.path(), assets / e.path().filename());
    for (const fs::directory_entry& e : fs::directory_iterator(shipped / "Levels"))
        if (e.path().filename() != "level_001.json") fs::create_symlink(e.path(), assets / "Levels" / e.path().filename());
    std::ofstream(assets / "Levels" / "level_001.json") << QuickLevel;
    return assets.string();
}

// The coins' gold (the interface coin and the coin burst), on the dimmed win screen.
bool Gold(const Tests::Rgb& p) { return p.r > 200 && p.g > 140 && p.g < 215 && p.b < 110; }

// Gold pixels in a box of a 540 x 1170 frame (x0..x1, y0..y1 from the top).
int GoldIn(const Tests::ScreenshotImage& image, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) count += Gold(image.At(x, y));
    return count;
}

TEST(CoinFlightWindow, NextLevelCoinsHoldByTheButtonThenFlyToTheCounter) {
    if (!Tests::GameBinary) GTEST_SKIP() << "this build has no game binary";
    if (!Tests::HaveCommand("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    Tests::TempFolder data;
    const std::string remote = data / "remote.json";
    std::ofstream(remote) << QuickStart;
    const std::string game = "--assets \"" + QuickAssets(data) + "\" --remote-config \"" + remote + "\" ";

    // When Next is tapped: the fixed clock of a headless run is the screenshot runs' clock too.
    Tests::TempFolder headlessData;
    const std::string headlessLog = headlessData / "headless.log";
    const std::string headless = std::string("\"") + Tests::GameBinary + "\" --headless --autoplay --seconds 30 --data-dir \"" +
                                 headlessData.Path() + "\" " + game + " > \"" + headlessLog + "\" 2>&1";
    ASSERT_EQ(std::system(headless.c_str()), 0);
    std::ifstream log(headlessLog);
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    std::smatch tap;
    ASSERT_TRUE(std::regex_search(text, tap, std::regex("(\\d+) coins fly home from the next-level button at ([0-9.]+) s"))) << text;
    ASSERT_GT(std::stoi(tap[1]), 0);
    const double tapped = std::stod(tap[2]);

    // 0.42 s after the tap every coin has scattered and holds; at 0.9 s the first is past the
    // panel, high on its way to the counter.
    struct Moment {
        double after;
        const char* name;
    };
    const Moment moments[2] = {{0.42, "coin-flight-hold.bmp"}, {0.9, "coin-flight-up.bmp"}};
    // The two runs side by side, each on its own display.
    Tests::TempFolder runData[2];
    const GameRun runs[2] = {GameRun(runData[0]), GameRun(runData[1])};
    std::string shotPaths[2], both;
    for (int i = 0; i < 2; ++i) {
        shotPaths[i] = GameRun::Shot(moments[i].name);
        both += "(" + runs[i].Command("--autoplay " + game + "--seconds " +
                                      std::to_string(tapped + moments[i].after) + " --screenshot \"" + shotPaths[i] + "\"") +
                ") & ";
    }
    ASSERT_EQ(std::system((both + "wait").c_str()), 0);
    Tests::ScreenshotImage shots[2];
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(runs[i].Logged("coins fly home"), 1) << "the window run tapped Next as the headless one did: " << runs[i].Log();
        GameRun::KeepPngCopy(shotPaths[i]);
        ASSERT_TRUE(shots[i].LoadBmp(shotPaths[i])) << runs[i].Log();
        ASSERT_EQ(shots[i].width, 540);
    }
    // Around the Next button, and the dark band between the panel's top and the coin counter.
    const int byButtonHold = GoldIn(shots[0], 170, 660, 370, 770), byButtonUp = GoldIn(shots[1], 170, 660, 370, 770);
    const int highHold = GoldIn(shots[0], 250, 100, 450, 320), highUp = GoldIn(shots[1], 250, 100, 450, 320);
    EXPECT_GT(byButtonHold, 300) << "coins by the button while they hold";
    EXPECT_LT(byButtonUp, byButtonHold / 2) << "they have left the button";
    EXPECT_LT(highHold, 20) << "nothing gold up there before the flight";
    EXPECT_GT(highUp, 100) << "a coin on its way to the counter";
}

}  // namespace
