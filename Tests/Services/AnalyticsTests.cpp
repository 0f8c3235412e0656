/*
 * Drives the analytics log through its public calls and checks both places a report ends up: a
 * line of JSON in the file and an entry in the in-memory list. Log and list are shared by the
 * whole process, so the fixture closes the one and empties the other around each test. The cases
 * run from the exact text written, through paths that cannot be opened and records cut short, to
 * the bound on what memory keeps.
 */
#include "Engine/Services/Analytics.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "Engine/Log/Log.h"
#include "Engine/Store/WholeFile.h"
#include "Tests/Support/TempFolder.h"

namespace {

using namespace Engine;

// A file that cannot be read gives empty text, so it shows up as a failed comparison in the test.
std::string ReadFile(const std::string& path) { return Engine::ReadWholeFile(path).value_or(""); }

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override { Analytics::ClearReports(); }
    // Runs before the member `temp` is destroyed, so the log is closed first.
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
    Analytics::Event("button_tapped", 7, {{"source", "privacy_policy_button"}, {"level_stage_index", 2}});
    // Quote, backslash and newline must come out escaped, while the two UTF-8 bytes of the
    // accented letter pass through unchanged.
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
    // std::get throws if the parameter is held as another type, so this also proves that the 2
    // stayed an int.
    EXPECT_EQ(std::get<int>(tap.params[1].second), 2);

    // Reopening appends.
    Analytics::Close();
    ASSERT_TRUE(Analytics::Open(log));
    Analytics::LevelStarted(4, {});
    const std::string lines = ReadFile(log);
    // Five lines from before the close and one after it; an open that truncated would leave 1.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 6);
}

TEST_F(AnalyticsTest, UnopenableLogWarnsAndKeepsReportsInMemory) {
    // A regular file stands where the path needs a folder, so the open fails whatever the
    // permissions are.
    std::ofstream(temp / "file") << "";
    Log::Capture capture;
    EXPECT_FALSE(Analytics::Open(temp / "file/analytics.jsonl"));
    EXPECT_EQ(capture.Count(Log::Level::Warning, "analytics.jsonl"), 1);
    Analytics::LevelStarted(1, {{"current_coin_amount", "0"}});
    ASSERT_EQ(Analytics::Reports().size(), 1u);
    EXPECT_EQ(Analytics::Reports()[0].event, "level_started");
}

TEST_F(AnalyticsTest, ATornRecordIsNeverLeftForTheNextOneToJoin) {
    const std::string log = temp / "analytics.jsonl";
    // A log cut off mid-record: the torn tail goes when it is opened, the whole lines stay.
    std::ofstream(log, std::ios::binary) << "{\"event\": \"level_started\", \"level\": 1, \"params\": {}}\n{\"event\": \"lev";
    {
        Log::Capture capture;
        ASSERT_TRUE(Analytics::Open(log));
        EXPECT_EQ(capture.Count(Log::Level::Warning, "torn"), 1);
    }
    Analytics::LevelStarted(2, {});
    EXPECT_EQ(ReadFile(log),
              "{\"event\": \"level_started\", \"level\": 1, \"params\": {}}\n"
              "{\"event\": \"level_started\", \"level\": 2, \"params\": {}}\n");
    Analytics::Close();

    // A full disk, made by a file size limit in a child: the record that does not fit is taken
    // back whole, and a record that fits later starts on its own line.
    const pid_t child = ::fork();
    // The size limit holds for a whole process, hence the child. SIGXFSZ would kill it by default;
    // ignored, the write fails with an error instead. _exit skips the fixture's teardown, and its
    // code carries the result: 0 for pass, 1 for a wrong outcome, 2 for a log that did not open.
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const std::string before = ReadFile(log);
        if (!Analytics::Open(log)) ::_exit(2);
        // Leaves 20 bytes of room, so part of the record could reach the file; the comparison
        // below fails if any of it stays.
        struct rlimit limit = {rlim_t(before.size() + 20), rlim_t(before.size() + 20)};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        Log::Capture capture;
        Analytics::Event("a record much longer than the twenty bytes still free", 3, {});
        ::_exit(ReadFile(log) == before && capture.Count(Log::Level::Warning, "cannot write") == 1 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit code has a meaning only after a normal exit, so a child killed by a signal counts
    // as a failure.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(AnalyticsTest, ALogThatIsNotARegularFileIsRefusedWithoutWaiting) {
    // Opening a FIFO for writing normally blocks until a reader appears, and none does here, so an
    // Open that waited would hang the test.
    const std::string fifo = temp / "analytics.jsonl";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    Log::Capture capture;
    EXPECT_FALSE(Analytics::Open(fifo));
    EXPECT_EQ(capture.Count(Log::Level::Warning, "analytics.jsonl"), 1);
    Analytics::LevelStarted(1, {});
    EXPECT_EQ(Analytics::Reports().size(), 1u);
}

TEST_F(AnalyticsTest, MemoryKeepsOnlyTheLatestReports) {
    for (int n = 1; n <= int(5 * Analytics::MaxKeptReports); ++n) Analytics::LevelStarted(n, {});
    const auto& kept = Analytics::Reports();
    EXPECT_GE(kept.size(), Analytics::MaxKeptReports);
    EXPECT_LE(kept.size(), 2 * Analytics::MaxKeptReports);
    EXPECT_EQ(kept.back().level, int(5 * Analytics::MaxKeptReports));
    // Levels rise by one, so the size fixes the front: with a limit of 100 and 150 kept, the back
    // is 500 and the front must be 351.
    EXPECT_EQ(kept.front().level, int(5 * Analytics::MaxKeptReports - kept.size() + 1)) << "oldest first, none missing";
}

}  // namespace
