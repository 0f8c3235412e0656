/*
 * Checks both places where an analytics report lands: the JSON-lines file given to Open and the
 * in-memory list returned by Reports. Log and list are process-wide, so the fixture clears the
 * list before a test, and closes the log and clears the list again after it. One test compares the
 * whole file while the log is still open and then reopens it; the other blocks the path and checks
 * that the list still takes reports.
 */
#include "Engine/Services/Analytics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "Engine/Log/Log.h"
#include "Tests/Support/TempFolder.h"

namespace {

using namespace Engine;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override { Analytics::ClearReports(); }
    // Runs before the temp member is destroyed, so the log is closed while its folder still
    // exists.
    void TearDown() override {
        Analytics::Close();
        Analytics::ClearReports();
    }
    Tests::TempFolder temp;
};

TEST_F(AnalyticsTest, EachReportIsOneJsonLineWithParamsInTheOrderGiven) {
    const std::string log = temp / "data/deeper/analytics.jsonl";
    ASSERT_TRUE(Analytics::Open(log));  // makes the folders
    Analytics::LevelStarted(3, {{"current_coin_amount", "12"}});
    Analytics::LevelCompleted(3, {{"current_coin_amount", "0"}});
    Analytics::LevelFailed(4, {});
    // The params mix a string with an int, and the int has to reach the file without quotes.
    Analytics::Event("button_tapped", 7, {{"source", "privacy_policy_button"}, {"level_stage_index", 2}});
    // The quotes, backslash and newline must come out escaped, in the key as well as the event
    // name, while the two UTF-8 bytes pass through unchanged.
    Analytics::Event("odd \"name\"", -1, {{"k\\ey\n", "caf\xc3\xa9"}});
    // Flushed as it goes: the file is complete before Close.
    EXPECT_EQ(ReadFile(log),
              "{\"event\": \"level_started\", \"level\": 3, \"params\": {\"current_coin_amount\": \"12\"}}\n"
              "{\"event\": \"level_completed\", \"level\": 3, \"params\": {\"current_coin_amount\": \"0\"}}\n"
              "{\"event\": \"level_failed\", \"level\": 4, \"params\": {}}\n"
              "{\"event\": \"button_tapped\", \"level\": 7, \"params\": "
              "{\"source\": \"privacy_policy_button\", \"level_stage_index\": 2}}\n"
              "{\"event\": \"odd \\\"name\\\"\", \"level\": -1, \"params\": {\"k\\\\ey\\n\": \"caf\xc3\xa9\"}}\n");

    ASSERT_EQ(Analytics::Reports().size(), 5u);
    const Analytics::Report& tap = Analytics::Reports()[3];
    EXPECT_EQ(tap.event, "button_tapped");
    EXPECT_EQ(tap.level, 7);
    EXPECT_EQ(std::get<int>(tap.params[1].second), 2);

    // Reopening appends.
    Analytics::Close();
    ASSERT_TRUE(Analytics::Open(log));
    Analytics::LevelStarted(4, {});
    const std::string lines = ReadFile(log);
    // Five lines from before the Close plus this one; an Open that truncated would leave 1.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 6);
}

TEST_F(AnalyticsTest, UnopenableLogWarnsAndKeepsReportsInMemory) {
    // A plain file stands where the log's folder would have to be, so Open cannot create that
    // folder, whatever the user's permissions.
    std::ofstream(temp / "file") << "";
    Log::Capture capture;
    EXPECT_FALSE(Analytics::Open(temp / "file/analytics.jsonl"));
    EXPECT_EQ(capture.Count(Log::Level::Warning, "analytics.jsonl"), 1);
    Analytics::LevelStarted(1, {{"current_coin_amount", "0"}});
    ASSERT_EQ(Analytics::Reports().size(), 1u);
    EXPECT_EQ(Analytics::Reports()[0].event, "level_started");
}

}  // namespace
