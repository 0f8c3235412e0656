// A frame drawn only where it changed must look like the same frame drawn whole. Level 15 is
// played by its solution at the real pace (keys walking and flying with their shadows, merges,
// locks taken, the safe opening) with STRONGBOX_FRAME_CHECK on: every tenth partial frame is
// drawn again whole and the two pictures of the window compared.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "Tests/Support/GameBinary.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Window/GameRun.h"

namespace {

TEST(PartialFrame, APlayedLevelDrawnWhereItChangedLooksAsIfDrawnWhole) {
    if (!Tests::GameBinary) GTEST_SKIP() << "this build has no game binary";
    if (!Tests::HaveCommand("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    struct Run {
        const char* name;
        const char* environment;
        const char* arguments;
        bool partial;  // frames are drawn only where they changed
    };
    const Run runs[] = {
        {"as shipped", "", "--taps \"7,14;7,15;8,15;4,16;4,15;5,16\" --tap-gap 1.5 --seconds 13", true},
        // The world drawn smaller and filtered into the window: a changed pixel reaches its
        // neighbours there.
        {"scaled world", "STRONGBOX_SCENE_SCALE=0.75", "--taps \"7,14;7,15\" --tap-gap 1.5 --seconds 5", true},
        {"switched off", "STRONGBOX_PARTIAL_FRAMES=0", "--taps \"7,14\" --seconds 3", false},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.name);
        Tests::TempFolder data;
        Tests::GameRun game(data);
        const std::string folder = Tests::ScreenshotPath(std::string("partial-frame-") + (run.partial ? "" : "off-") +
                                                         std::regex_replace(run.name, std::regex(" "), "-"));
        ASSERT_EQ(game.Window(std::string("--scene \"Level 15\" ") + run.arguments,
                              std::string(run.environment) + " STRONGBOX_FRAME_CHECK=\"" + folder + "\""),
                  0)
            << game.Log();
        const std::string log = game.Log();
        std::smatch found;
        ASSERT_TRUE(std::regex_search(log, found, std::regex(R"((\d+) of (\d+) frames drawn only where they changed)"))) << log;
        const int partial = std::stoi(found[1]), drawn = std::stoi(found[2]);
        if (!run.partial) {
            EXPECT_EQ(partial, 0);
            continue;
        }
        EXPECT_GT(partial * 10, drawn * 9) << "play draws nearly every frame only where it changed";
        ASSERT_TRUE(std::regex_search(log, found, std::regex(R"((\d+) checked against whole frames, at most ([\d.]+) %)"))) << log;
        EXPECT_GE(std::stoi(found[1]), partial / 10);
        // The pictures are drawn by the same passes: only a missed change makes them differ.
        EXPECT_LE(std::stod(found[2]), 0.01) << "the worst pair is in " << folder;
    }
}

}  // namespace
