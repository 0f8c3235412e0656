// The testers' debug menu in a real window, the keys typed through the window system: with the
// remote flag on, a tester clicks the coin grant, clicks the level field, types a level with
// letters around it, and clicks Go.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "Tests/Window/GameRun.h"

namespace {

using Tests::GameRun;

constexpr const char* DebugOn = R"({"isShowDebugMenu": true, "loadingSceneDelayTime": 0.3})";

TEST(DebugMenuWindow, ATesterGrantsCoinsAndJumpsToATypedLevel) {
    if (!Tests::GameBinary) GTEST_SKIP() << "this build has no game binary";
    if (!Tests::HaveCommand("xvfb-run") || !Tests::HaveCommand("xdotool")) GTEST_SKIP() << "xvfb-run or xdotool is not installed";
    Tests::TempFolder data;
    const std::string remote = data / "remote.json", prefs = data / "prefs.json", analytics = data / "analytics.jsonl";
    std::ofstream(remote) << DebugOn;
    const std::string picture = GameRun::Shot("debug-menu-jump.bmp");

    // Window points of the menu at 540 x 1170 (under the coin counter): the grant, the field and
    // Go. The field, the keys and Go follow one another without a wait: the game takes the window's
    // presses and keys in the order they came, the keys after the press that gave the field focus.
    GameRun run(data);
    const std::string steps = run.WaitForLog(GameRun::LevelShown) + GameRun::Click(453, 248) +
                              GameRun::WaitFor(prefs, "\"coin\": \"1000\"") + GameRun::Click(424, 298) +
                              "xdotool type \"ab 7\"\n" + GameRun::Click(495, 298) + run.WaitForLog("debug jump to level 7") +
                              GameRun::WaitFor(analytics, "level_started", 2) + run.WaitForLog(GameRun::LevelShown, 2) +
                              GameRun::Picture(picture) + GameRun::Close;
    ASSERT_EQ(run.Window("--remote-config \"" + remote + "\"", GameRun::Timeline, run.Driven(steps)), 0) << run.Log();
    GameRun::KeepPngCopy(picture);

    const std::string saved = GameRun::Text(prefs);
    EXPECT_NE(saved.find("\"coin\": \"1000\""), std::string::npos) << "the grant was taken once: " << saved;
    EXPECT_EQ(run.Logged("debug jump to level 7"), 1) << run.Log();
    EXPECT_EQ(run.Logged("Failed to parse"), 0);
    std::ifstream reports(analytics);
    int starts = 0;
    for (std::string line; std::getline(reports, line);) starts += line.find("level_started") != std::string::npos;
    EXPECT_EQ(starts, 2) << "the jump loaded another level";
}

}  // namespace
