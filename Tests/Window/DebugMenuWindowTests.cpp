// The testers' debug menu in a real window: with the remote flag on, a tester clicks the coin
// grant, clicks the level field, types a level with letters around it, and clicks Go.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "Tests/Window/GameRun.h"

namespace {

using Tests::GameRun;

constexpr const char* DebugOn = R"({"isShowDebugMenu": true, "loadingSceneDelayTime": 0.3})";

TEST(DebugMenuWindow, ATesterGrantsCoinsAndJumpsToATypedLevel) {
    if (!Tests::GameBinary) GTEST_SKIP() << "this build has no game binary";
    if (!Tests::HaveCommand("xvfb-run") || !Tests::HaveCommand("xdotool")) GTEST_SKIP() << "xvfb-run or xdotool is not installed";
    Tests::TempFolder data;
    const std::string remote = data / "remote.json";
    std::ofstream(remote) << DebugOn;
    const std::string picture = GameRun::Shot("debug-menu-jump.png");

    // Window points of the menu at 540 x 1170 (under the coin counter): the grant, the field and Go. The wall clock runs
    // the game here, so the level is up well before the first click.
    const std::string clicks =
        "xdotool search --sync --onlyvisible --name \"^Strongbox$\" sleep 2.5 "
        "mousemove --window %1 453 248 click 1 sleep 0.4 mousemove --window %1 424 298 click 1 sleep 0.3; "
        "xdotool type \"ab 7\"; sleep 0.3; "
        "xdotool search --name \"^Strongbox$\" mousemove --window %1 495 298 click 1; sleep 1.5; "
        "command -v import >/dev/null && import -window root \"" + picture + "\"";
    const std::string script = "sh -c '\"$0\" \"$@\" & " + std::string(clicks) + "; wait $!'";
    GameRun run(data);
    ASSERT_EQ(run.Window("--remote-config \"" + remote + "\" --seconds 8", "", script), 0) << run.Log();

    std::ifstream prefs(data / "prefs.json");
    const std::string saved((std::istreambuf_iterator<char>(prefs)), std::istreambuf_iterator<char>());
    EXPECT_NE(saved.find("\"coin\": \"1000\""), std::string::npos) << "the grant was clicked: " << saved;
    EXPECT_EQ(run.Logged("debug jump to level 7"), 1) << run.Log();
    EXPECT_EQ(run.Logged("Failed to parse"), 0);
    std::ifstream analytics(data / "analytics.jsonl");
    int starts = 0;
    for (std::string line; std::getline(analytics, line);) starts += line.find("level_started") != std::string::npos;
    EXPECT_EQ(starts, 2) << "the jump loaded another level";
}

}  // namespace
