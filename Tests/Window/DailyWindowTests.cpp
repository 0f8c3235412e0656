// The daily puzzle in a real window: a player past the first bundles clicks the overlay's "Daily"
// button, the game playing itself wins today's puzzle, and the streak is kept while the main
// levels stay where they were. A picture of the window shows the daily's board.
#include <gtest/gtest.h>

#include <fstream>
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
    const std::string picture = GameRun::Shot("daily-puzzle.bmp"), reports = data / "analytics.jsonl";

    // The button stands under the settings gear (window point 75, 143 at 540 x 1170): one click
    // once the level is on screen. The daily's board is pictured once it shows, and the game is
    // closed once the win is saved.
    GameRun run(data);
    const std::string steps = run.WaitForLog(GameRun::LevelShown) + GameRun::Click(75, 143) +
                              GameRun::WaitFor(reports, "\"daily_start\"") + run.WaitForLog("timeline: scene Daily first presented") +
                              GameRun::Picture(picture) + GameRun::WaitFor(reports, "\"daily_complete\"", 1, 150) +
                              GameRun::WaitFor(data / "prefs.json", "\"dailyStreak\": 1") + GameRun::Close;
    ASSERT_EQ(run.Window("--remote-config \"" + remote + "\" --date " + Date + " --autoplay", GameRun::Timeline, run.Driven(steps)), 0)
        << run.Log();
    GameRun::KeepPngCopy(picture);

    const std::string analytics = GameRun::Text(data / "analytics.jsonl");
    EXPECT_EQ(Count(analytics, "\"daily_start\""), 1) << analytics;
    EXPECT_EQ(Count(analytics, "\"daily_complete\""), 1) << "the daily was not won: " << analytics;
    EXPECT_EQ(Count(analytics, "\"daily_fail\""), 0) << analytics;
    EXPECT_NE(analytics.find("\"daily_day\": " + std::to_string(Day)), std::string::npos) << analytics;
    const std::string saved = GameRun::Text(data / "prefs.json");
    EXPECT_NE(saved.find("\"dailyStreak\": 1"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"dailyLastWonDay\": " + std::to_string(Day)), std::string::npos) << saved;
    // The daily never moves the main levels on: still the third bundle's first level.
    EXPECT_NE(saved.find("\"LevelIndex\": 6"), std::string::npos) << saved;
    EXPECT_EQ(Count(analytics, "\"level_completed\""), 0) << analytics;
}

}  // namespace
