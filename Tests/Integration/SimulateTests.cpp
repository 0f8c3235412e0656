// `simulate`: whole levels played through the real tap path on the simulated clock.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "Main/CommandLine.h"
#include "Main/Commands.h"
#include "Scenes/Simulate.h"

using Strongbox::SimulateLevel;
using Strongbox::SimulateResult;

namespace {

// The trailing slash lets a bare file name be appended, and the source directory set at build time
// keeps the path independent of where the tests are run.
const std::string Fixtures = std::string(STRONGBOX_SOURCE_DIR) + "/Tests/Integration/levels/";

// A file that fails to load is reported with EXPECT because ASSERT cannot be used in a function
// that returns a value. The caller then goes on with a default level, so its own checks may fail
// too; the first message holds the cause.
LevelData Fixture(const std::string& name) {
    std::string error;
    auto level = LoadLevelFile(Fixtures + name, &error);
    EXPECT_TRUE(level) << error;
    return level.value_or(LevelData{});
}

}  // namespace

// Three 0s merge into the 1 the only goal asks for; the win starts 3.5 s after its flight.
TEST(Simulate, WinsASmallLevel) {
    // With no gap given, taps fall 2.5 s apart from 0.5 s on: 0.5, 3.0 and 5.5 s.
    const SimulateResult r = SimulateLevel(Fixture("merge_to_goal.json"), {{5, 16}, {6, 16}, {7, 16}});
    EXPECT_EQ(r.outcome, SimulateResult::Outcome::Won);
    EXPECT_EQ(r.accepted, 3);
    // A row has one entry per slot, and an empty slot is nullopt. All three are empty because the
    // merge used up the 0s and the 1 left for its goal.
    EXPECT_EQ(r.row, (std::vector<std::optional<int>>{std::nullopt, std::nullopt, std::nullopt}));
    EXPECT_EQ(r.goalsClosed, 1);
    EXPECT_EQ(r.goalsTotal, 1);
    EXPECT_EQ(r.reward, 1);
    EXPECT_TRUE(r.board.empty());
    // Last tap at 5.5 s; ready 0.675 s later, the merge's goal check 1.1 s after that.
    ASSERT_TRUE(r.resultAt);
    // The sum is 10.775 s; the tolerance leaves room for waits that end on a frame boundary.
    EXPECT_NEAR(*r.resultAt, 5.5 + 0.675 + 1.1 + 3.5, 0.07);
}

// At a device's uneven pace each wait runs up to a frame late: the same win, a little later.
TEST(Simulate, WinsAtTheFramePaceGiven) {
    const std::vector<GridPosition> taps = {{5, 16}, {6, 16}, {7, 16}};
    const SimulateResult steady = SimulateLevel(Fixture("merge_to_goal.json"), taps);
    for (const std::vector<double>& steps : {std::vector<double>{0.025, 0.033, 0.083}, std::vector<double>{0.095}}) {
        // The frame steps come last, so gap and settle time must be spelled out. The gap equals
        // that of the steady run, or the two result times could not be compared. Running 8 s past
        // the tap at 5.5 s reaches 13.5 s, beyond the latest result allowed below, about 12.3 s.
        const SimulateResult r = SimulateLevel(Fixture("merge_to_goal.json"), taps, 2.5, 8.0, steps);
        EXPECT_EQ(r.outcome, SimulateResult::Outcome::Won) << r.ToJson();
        ASSERT_TRUE(r.resultAt && steady.resultAt);
        EXPECT_GE(*r.resultAt, *steady.resultAt - 0.1);
        EXPECT_LT(*r.resultAt, *steady.resultAt + 1.5);
    }
}

TEST(Simulate, LosesWhenTheRowFillsAndNothingMerges) {
    // Two slots take the 0 and the 1, which cannot merge. The loss comes at about 3.175 s, well
    // before the third tap is due at 5.5 s, so the 2 stays on the board.
    const SimulateResult r = SimulateLevel(Fixture("stuck_row.json"), {{6, 16}, {7, 16}, {8, 16}});
    EXPECT_EQ(r.outcome, SimulateResult::Outcome::Lost);
    EXPECT_EQ(r.accepted, 2);  // the third tap finds the row full
    EXPECT_EQ(r.row, (std::vector<std::optional<int>>{0, 1}));
    EXPECT_EQ(r.goalsClosed, 0);
    ASSERT_EQ(r.board.size(), 1u);
    EXPECT_EQ(r.board[0].x, 8);
    EXPECT_EQ(r.board[0].value, 2);
    EXPECT_TRUE(r.board[0].free);
    ASSERT_TRUE(r.resultAt);
    EXPECT_NEAR(*r.resultAt, 3.0 + 0.175, 0.05);  // the second key's arrival fills the row
}

TEST(Simulate, NoTapsLeaveTheLevelUndecidedWithItsBoard) {
    // Without taps the gap has no effect, and one second of settling is enough to read the
    // untouched board.
    const SimulateResult r = SimulateLevel(Fixture("stuck_row.json"), {}, 2.5, 1.0);
    EXPECT_EQ(r.outcome, SimulateResult::Outcome::Undecided);
    EXPECT_FALSE(r.resultAt);
    EXPECT_EQ(r.board.size(), 3u);
    const auto json = nlohmann::json::parse(r.ToJson());
    EXPECT_EQ(json["outcome"], "undecided");
    EXPECT_TRUE(json["resultAt"].is_null());
    EXPECT_EQ(json["row"], nlohmann::json::parse("[null, null]"));
    EXPECT_EQ(json["board"][0], nlohmann::json::parse(R"({"x": 6, "z": 16, "value": 0, "free": true})"));
}

TEST(Simulate, TapListsAreParsedOrRefused) {
    std::string error;
    // Spaces around numbers and a closing semicolon are accepted.
    auto taps = Strongbox::ParseTaps(" 6,16; 7 , 15;", &error);
    ASSERT_TRUE(taps) << error;
    EXPECT_EQ(*taps, (std::vector<GridPosition>{{6, 16}, {7, 15}}));
    // An empty list is valid and means no taps, unlike the malformed lists below.
    EXPECT_TRUE(Strongbox::ParseTaps("")->empty());
    for (const char* bad : {"6", "6,16,2", "a,b", "6.5,16"}) {
        EXPECT_FALSE(Strongbox::ParseTaps(bad, &error)) << bad;
        EXPECT_NE(error.find("--taps"), std::string::npos);
    }
}

// An endless or undefined time would leave the run without an end (or end it at once); a frame
// of no time would never reach the end.
TEST(Simulate, SecondsMustBeFiniteNumbers) {
    const std::string level = Fixtures + "stuck_row.json";
    // 1e999 is too large for a double. Frame steps are separated by commas, not semicolons as taps
    // are; an empty item spoils the whole list, and so does a step as long as 1.5 s.
    const std::pair<const char*, const char*> cases[] = {
        {"--tap-gap", "inf"},        {"--tap-gap", "1e999"},          {"--tap-gap", "nan"},
        {"--settle", "nan"},         {"--settle", "-1"},              {"--frame-steps", "0"},
        {"--frame-steps", ""},       {"--frame-steps", "0.02,,0.03"}, {"--frame-steps", "0.02,nan"},
        {"--frame-steps", "1.5"},    {"--frame-steps", "0.02;0.03"},  {"--frame-steps", "-0.016"}};
    for (const auto& [flag, value] : cases) {
        SCOPED_TRACE(std::string(flag) + " " + value);
        EXPECT_EQ(Strongbox::RunCommandLine({"simulate", "--level", level, "--taps", "6,16", flag, value}, nullptr), 2);
    }
}

#ifdef STRONGBOX_BINARY
namespace {
// The code stays -1 if the process cannot be started, which matches neither of the exit codes
// expected below, 0 and 2.
struct Outcome {
    int code = -1;
    std::string out;
};
// The command goes through a shell, so tap lists need quotes or their semicolons would split it.
// Error output is dropped, leaving only standard output to be counted and parsed.
Outcome Binary(const std::string& arguments) {
    Outcome r;
    FILE* pipe = popen((std::string(STRONGBOX_BINARY) + " simulate " + arguments + " 2>/dev/null").c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) r.out += buffer.data();
    // pclose waits for the process and returns a wait status, from which the exit code must be
    // extracted.
    r.code = WEXITSTATUS(pclose(pipe));
    return r;
}
}  // namespace

TEST(Simulate, CommandPrintsOneJsonLineAndRefusesBadArguments) {
    const Outcome won = Binary("--level " + Fixtures + "merge_to_goal.json --taps '5,16;6,16;7,16' --tap-gap 1 --settle 6");
    ASSERT_EQ(won.code, 0);
    ASSERT_EQ(std::count(won.out.begin(), won.out.end(), '\n'), 1);
    const auto json = nlohmann::json::parse(won.out);
    EXPECT_EQ(json["outcome"], "won");
    EXPECT_EQ(json["accepted"], 3);
    // At a gap of 1 s the last tap falls at 0.5 + 2 × 1 = 2.5 s, so the result is due at 7.775 s,
    // inside the run's end at 2.5 + 6 = 8.5 s.
    EXPECT_NEAR(json["resultAt"].get<double>(), 2.5 + 0.675 + 1.1 + 3.5, 0.07);

    const Outcome paced = Binary("--level " + Fixtures + "merge_to_goal.json --taps '5,16;6,16;7,16' --tap-gap 1 " +
                                 "--settle 6 --frame-steps ' 0.025, 0.033,0.083'");
    ASSERT_EQ(paced.code, 0);
    EXPECT_EQ(nlohmann::json::parse(paced.out)["outcome"], "won");

    // Exit code 2 covers a level that cannot be read, a tap lacking its second number, a zero gap
    // and an absent level argument.
    EXPECT_EQ(Binary("--level " + Fixtures + "missing.json --taps '1,1'").code, 2);
    EXPECT_EQ(Binary("--level " + Fixtures + "stuck_row.json --taps '1;1'").code, 2);
    EXPECT_EQ(Binary("--level " + Fixtures + "stuck_row.json --taps '1,1' --tap-gap 0").code, 2);
    EXPECT_EQ(Binary("--taps '1,1'").code, 2);
}
#endif
