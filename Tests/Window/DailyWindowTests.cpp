// The daily puzzle in a real window: a player past the first bundles clicks the overlay's "Daily"
// button, the game playing itself wins today's puzzle, and the streak is kept while the main
// levels stay where they were. A screenshot mid-puzzle shows the daily's board.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "Tests/Window/GameRun.h"

namespace {

using Tests::GameRun;

constexpr const char* QuickStart = R"({"loadingSceneDelayTime": 0.3})";
// The first stage of the third bundle (level 7): past the tutorial, and no stage card to read.
constexpr const char* ThirdBundle = R"({"LevelIndex": 6, "groupLevelIndex": 0, "totalPlayedLevel": 7, "totalPlayedLevelToDisplay": 3})";
// 2026-02-18 makes a twelve-tap puzzle (2.5 s apart): among the quickest of its year to play.
constexpr const char* Date = "2026-02-18";
constexpr int Day = 20'502;

std::string Read(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int Count(const std::string& text, const std::string& fragment) {
    int count = 0;
    for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++count;
    return count;
}

TEST(DailyWindow, TheDailyButtonOpensTodaysPuzzleWhichPlaysToAWin) {
    if (!Tests::GameBinary) GTEST_SKIP() << "this build has no game binary";
    if (!Tests::HaveCommand("xvfb-run") || !Tests::HaveCommand("xdotool")) GTEST_SKIP() << "xvfb-run or xdotool is not installed";
    Tests::TempFolder data;
    const std::string remote = data / "remote.json";
    std::ofstream(remote) << QuickStart;
    std::ofstream(data / "prefs.json") << ThirdBundle;
    const std::string picture = GameRun::Shot("daily-puzzle.png");

    // The button stands under the settings gear (window point 75, 143 at 540 x 1170). It is
    // clicked three times a second apart in case the level is slow to come up: inside the daily
    // its Back button stands there, and takes no tap in the daily's first three seconds.
    const std::string clicks =
        "xdotool search --sync --onlyvisible --name \"^Strongbox$\" sleep 4 "
        "mousemove --window %1 75 143 click --repeat 3 --delay 1000 1; sleep 5; "
        "command -v import >/dev/null && import -window root \"" + picture + "\"";
    const std::string script = "sh -c '\"$0\" \"$@\" & " + clicks + "; wait $!'";
    GameRun run(data);
    ASSERT_EQ(run.Window("--remote-config \"" + remote + "\" --date " + Date + " --autoplay --seconds 48", "", script), 0)
        << run.Log();

    const std::string analytics = Read(data / "analytics.jsonl");
    EXPECT_EQ(Count(analytics, "\"daily_start\""), 1) << analytics;
    EXPECT_EQ(Count(analytics, "\"daily_complete\""), 1) << "the daily was not won: " << analytics;
    EXPECT_EQ(Count(analytics, "\"daily_fail\""), 0) << analytics;
    EXPECT_NE(analytics.find("\"daily_day\": " + std::to_string(Day)), std::string::npos) << analytics;
    const std::string saved = Read(data / "prefs.json");
    EXPECT_NE(saved.find("\"dailyStreak\": 1"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"dailyLastWonDay\": " + std::to_string(Day)), std::string::npos) << saved;
    // The daily never moves the main levels on: still the third bundle's first level.
    EXPECT_NE(saved.find("\"LevelIndex\": 6"), std::string::npos) << saved;
    EXPECT_EQ(Count(analytics, "\"level_completed\""), 0) << analytics;
}

}  // namespace
