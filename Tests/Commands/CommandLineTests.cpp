// The one command-line toolkit and the commands entered through it: what each option takes,
// what it refuses and with which message, and the help and version every user starts from.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Services/Resources.h"
#include "Main/CommandLine.h"
#include "Main/Commands.h"
#include "Tests/Support/TempFolder.h"

namespace Strongbox {
namespace {

// The starting code of -1 is neither of the two the tests expect, 0 and 2.
struct Captured {
    int code = -1;
    std::string out, err;
};

// Runs the command line inside the test process, so both captures have to start before the call
// and be read back after it. Reading a captured stream also ends its capture, and gtest allows one
// capture per stream at a time, so calls to this must not nest.
Captured RunCaptured(const Args& args) {
    Captured c;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    c.code = RunCommandLine(args, nullptr);
    c.out = testing::internal::GetCapturedStdout();
    c.err = testing::internal::GetCapturedStderr();
    return c;
}

TEST(CommandLine, AnOptionListFillsItsFieldsAndKeepsTheDefaultsOfTheOthers) {
    bool flag = false;
    int count = 3;
    std::vector<int> levels;
    double seconds = 2.5;
    uint64_t seed = 7;
    std::string file = "start.json";
    std::vector<std::string> operands;
    OptionList o;
    // The list fills the variables handed to it here, so they have to outlive it. An option that
    // does not appear in the arguments leaves its variable as it was initialized above.
    o.Flag("--flag", "", flag)
        .Int("--count", "N", "", count, 1, 9)
        .Ints("--level", "N", "", levels, 1)
        .Seconds("--gap", "", seconds, 60, false)
        .Seed("--seed", "", seed)
        .Path("--file", "FILE", "", file)
        .Operands("FILES", "", operands);
    std::string error;
    // Operands stand on both sides of the options and are collected in the order given: a.json,
    // then b.json. The repeated --level appends, 4 and then 2, without sorting.
    // 18446744073709551615 is 2^64 - 1, the largest uint64_t, so a seed read through a signed or
    // floating type would not come out equal.
    ASSERT_TRUE(o.Parse({"a.json", "--flag", "--level", "4", "--seed", "18446744073709551615", "--level", "2", "b.json"}, error))
        << error;
    EXPECT_TRUE(flag);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(levels, (std::vector<int>{4, 2}));
    EXPECT_EQ(seconds, 2.5);
    EXPECT_EQ(seed, UINT64_MAX);
    EXPECT_EQ(file, "start.json");
    EXPECT_EQ(operands, (std::vector<std::string>{"a.json", "b.json"}));
    // The help shows the values the options start from.
    EXPECT_NE(o.Help().find("--count N"), std::string::npos);
    EXPECT_NE(o.Help().find("(default 3)"), std::string::npos);
    EXPECT_NE(o.Help().find("(default start.json)"), std::string::npos);
}

// Every refusal names the option and what it wanted: nothing is taken as "the default" in
// silence, nothing endless or beyond its type gets through.
TEST(CommandLine, EachBadValueIsRefusedWithItsOwnMessage) {
    // The message is a fragment to look for, so the full error may say more. The value "3\0x" is
    // built with an explicit length of 3 to keep its zero byte; a parser that stopped there would
    // see a good "3". 1e300 is finite and is still refused. In "6;16" the semicolon parts two
    // cells, so the first one is just "6" and lacks its Z.
    const struct {
        Args args;
        const char* message;
    } cases[] = {
        {{"--data-dir", ""}, "--data-dir needs a folder name, got an empty one"},
        {{"--remote-config", ""}, "--remote-config needs a file name"},
        {{"--screenshot", ""}, "--screenshot needs a file name"},
        {{"--seconds", "inf"}, "--seconds needs a number of seconds, got \"inf\""},
        {{"--seconds", "-1"}, "--seconds needs a number of seconds"},
        {{"--seconds", std::string("3\0x", 3)}, "--seconds needs a number of seconds"},
        {{"--tap-gap", "1e300"}, "--tap-gap needs a number of seconds"},
        {{"--taps", "6;16"}, "--taps: \"6\" is not a cell \"X,Z\""},
        {{"--seconds"}, "--seconds needs a value (S)"},
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"-h"}, "unknown option \"-h\""},
        {{"Level 3"}, "unexpected argument \"Level 3\""},
    };
    // Options and error are made anew for each case, so text left by an earlier refusal cannot
    // satisfy a later search.
    for (const auto& c : cases) {
        Options options;
        std::string error;
        EXPECT_FALSE(ParseOptions(c.args, options, error)) << c.message;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

// Goes through the whole program entry instead of the parser alone, so it also covers the command
// name put before the message and the hint at that command's help on the next line.
TEST(CommandLine, CommandsRefuseWhatTheyCannotUseAndPointAtTheirHelp) {
    // Each row breaks one rule and keeps the options before it good, so the expected message is
    // the one that comes up. A --tap-gap of 0 is refused because the gap must be above 0, whereas
    // the limit for --settle names only the top, 3600, which 3600.5 just passes. "-1" after --seed
    // is read as that option's value and not as another option. One goal is too few for a range of
    // 2 to 4, while "3 x" already fails as numbers.
    const struct {
        Args args;
        const char* message;
    } cases[] = {
        {{"--data-dir", ""}, "strongbox: --data-dir needs a folder name"},
        {{"--wat"}, "strongbox: unknown option \"--wat\"\nsee `strongbox --help`"},
        {{"simulate", "--taps", "6,16"}, "strongbox simulate: --level FILE is required\nsee `strongbox simulate --help`"},
        {{"simulate", "--level", "x.json", "--taps", "6,16", "--tap-gap", "0"}, "--tap-gap needs a number of seconds above 0 up to 3600"},
        {{"simulate", "--level", "x.json", "--taps", "6,16", "--settle", "3600.5"}, "--settle needs a number of seconds up to 3600"},
        {{"levels", "bogus"}, "strongbox levels: unknown command \"bogus\"\nsee `strongbox levels --help`"},
        {{"levels", "solve"}, "strongbox levels solve: needs 1 FILE, got 0"},
        {{"levels", "ascii", "a.json", "b.json"}, "needs 1 FILE, got 2"},
        {{"levels", "generate", "--goals", "3 5"}, "--seed N is required"},
        {{"levels", "generate", "--seed", "-1"}, "--seed needs a whole number from 0, got \"-1\""},
        {{"levels", "generate", "--seed", "1", "--goals", "3 x"}, "--goals needs whole numbers"},
        {{"levels", "generate", "--seed", "1", "--goals", "3"}, "--goals needs 2 to 4 values"},
        {{"levels", "generate", "--seed", "1", "--slots", "0"}, "--slots needs a whole number from 1, got \"0\""},
        {{"levels", "generate", "--seed", "1", "--target", "nan"}, "--target needs a number, got \"nan\""},
        {{"levels", "generate", "--seed", "1", "--needs-decision", "maybe"}, "--needs-decision needs yes or no"},
        {{"levels", "fill", "--target", "0.3"}, "needs 1 SKETCH, got 0"},
        {{"levels", "tune", "--level", "two"}, "--level needs a whole number from 1, got \"two\""},
        {{"levels", "tune", "--jobs", "0"}, "--jobs needs a whole number from 1"},
        {{"levels", "docs", "--write"}, "--write needs a value (FILE)"},
    };
    for (const auto& c : cases) {
        const Captured r = RunCaptured(c.args);
        // A refusal exits with 2 and speaks on stderr alone, so whatever reads the command's
        // stdout receives nothing.
        EXPECT_EQ(r.code, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

TEST(CommandLine, HelpListsEveryCommandWithItsOptionsAndVersionPrintsTheVersion) {
    const Captured help = RunCaptured({"--help"});
    EXPECT_EQ(help.code, 0);
    // The fragments pin the usage lines together with their placeholders, so renaming an option or
    // its value name in the help means changing this list too.
    for (const char* line : {"strongbox [--headless]", "--data-dir DIR", "strongbox simulate --level FILE --taps", "--settle S",
                             "strongbox levels verify [FILES]", "strongbox levels solve FILE", "strongbox levels ascii FILE",
                             "strongbox levels build [SOURCES]", "strongbox levels generate --seed N", "--needs-decision yes|no",
                             "strongbox levels fill", "SKETCH", "strongbox levels tune [--level N] [--jobs N]",
                             "strongbox levels docs [--write FILE]"})
        EXPECT_NE(help.out.find(line), std::string::npos) << line;

    // A command's own help is its part of the whole.
    const Captured simulate = RunCaptured({"simulate", "--help"});
    EXPECT_EQ(simulate.code, 0);
    EXPECT_NE(help.out.find(simulate.out), std::string::npos);
    // After a command the short -h is accepted, although the game's own option parser refuses it
    // as unknown.
    const Captured levels = RunCaptured({"levels", "-h"});
    EXPECT_EQ(levels.code, 0);
    EXPECT_NE(help.out.find(levels.out), std::string::npos);
    // The help of one command group must leave out the others, or it would be the whole help
    // again.
    EXPECT_EQ(levels.out.find("simulate"), std::string::npos);

    const Captured version = RunCaptured({"--version"});
    EXPECT_EQ(version.code, 0);
    // Compared as a whole: the program name, one space, the version set by the build and a single
    // newline, with nothing around them.
    EXPECT_EQ(version.out, "strongbox " + std::string(STRONGBOX_VERSION) + "\n");
    EXPECT_EQ(Version(), STRONGBOX_VERSION);
}

TEST(CommandLine, TheGameOptionsFillThePlatformAndSceneSettings) {
    Options options;
    std::string error;
    // The space after the semicolon in "6,16; 5,16" is allowed, and the taps keep the order in
    // which they were typed.
    ASSERT_TRUE(ParseOptions({"--autoplay", "--scene", "Level 3", "--level-data", "road.json", "--screenshot", "s.png", "--seconds",
                              "2", "--taps", "6,16; 5,16", "--tap-gap", "0.4"},
                             options, error))
        << error;
    EXPECT_TRUE(options.startup.autoplay);
    EXPECT_EQ(options.startup.firstScene, "Level 3");
    EXPECT_EQ(options.startup.levelData, "road.json");
    EXPECT_EQ(options.window.screenshot, "s.png");
    EXPECT_EQ(options.seconds, 2.0);
    EXPECT_EQ(options.taps, (std::vector<GridPosition>{{6, 16}, {5, 16}}));
    // 0.4 has no exact binary form, so it is compared within a few rounding steps; the 2 seconds
    // above are exact and can be compared directly.
    EXPECT_DOUBLE_EQ(options.tapGap, 0.4);
}

}  // namespace
}  // namespace Strongbox

namespace Strongbox {
namespace {

// The folder a test runs in, given back when it ends.
struct InFolder {
    // Initialized before the constructor body runs, so it holds the old folder and not the one
    // about to be entered.
    std::filesystem::path before = std::filesystem::current_path();
    explicit InFolder(const std::string& folder) { std::filesystem::current_path(folder); }
    ~InFolder() { std::filesystem::current_path(before); }
};

TEST(CommandLine, LevelsTuneCapsItsJobsAndWritesOnlyWhereItIsTold) {
    Tests::TempFolder temp;
    // Declared after temp and therefore destroyed before it, so the process has left the folder by
    // the time the folder object goes.
    InFolder here(temp.Path());
    // Run from a fresh folder and without --out, the command has no place for its maps and must
    // ask for one instead of picking the current folder.
    const Captured nowhere = RunCaptured({"levels", "tune", "--level", "9999"});
    EXPECT_EQ(nowhere.code, 2);
    EXPECT_NE(nowhere.err.find("give --out DIR"), std::string::npos) << nowhere.err;

    const std::string maps = temp / "maps";
    // The huge job count is accepted and the run still ends with 0, unlike a count of 0, which is
    // refused. The maps folder does not exist beforehand, so the command has to create it.
    const Captured many = RunCaptured({"levels", "tune", "--jobs", "100000", "--level", "9999", "--out", maps});
    EXPECT_EQ(many.code, 0) << many.err;
    EXPECT_TRUE(std::filesystem::is_directory(maps));

    // The assets of an installed game, with no level sources beside them.
    const std::string installed = temp / "share/strongbox";
    std::filesystem::create_directories(installed + "/Levels");
    // The resource root is shared by the whole process. It is set just for this run and set again
    // straight after it, before the checks, so later tests do not go on looking in the temporary
    // folder.
    Engine::Resources::SetRoot(installed);
    const Captured inside = RunCaptured({"levels", "tune", "--level", "9999", "--out", installed + "/Levels"});
    Engine::Resources::SetRoot("");
    // The folder given with --out exists here; it is refused for where it lies, under the resource
    // root.
    EXPECT_EQ(inside.code, 2);
    EXPECT_NE(inside.err.find("inside the installed game"), std::string::npos) << inside.err;
}

// Two of the dates would look valid if their numbers were cut to a smaller type: 67507 - 65536 is
// the year 1971, and 4294967297 - 2^32 is month 1. The others have a month or day that does not
// exist, trailing text, a leading minus or a missing day; 1970-01-01 is refused as well.
TEST(CommandLine, ADateOutsideTheCalendarIsNoDateAndNeverWrapsIntoAnother) {
    Tests::TempFolder temp;
    for (const char* date : {"67507-01-01", "2027-4294967297-01", "2027-13-01", "2027-02-30", "1970-01-01",
                             "2027-1-1x", "-2027-01-01", "2027-01"}) {
        // Only the message is checked for a bad date, not the exit code. The run is headless and
        // lasts 0.05 s, so the loop stays quick.
        const Captured r = RunCaptured({"--headless", "--seconds", "0.05", "--data-dir", temp / "data", "--date", date});
        EXPECT_NE(r.err.find("is no date"), std::string::npos) << date << ": " << r.err;
    }
    // Month and day may be written with a single digit, so the refusals above are not about
    // missing zeros.
    const Captured good = RunCaptured({"--headless", "--seconds", "0.05", "--data-dir", temp / "data", "--date", "2027-4-1"});
    EXPECT_EQ(good.code, 0);
    EXPECT_EQ(good.err.find("is no date"), std::string::npos) << good.err;
}

}  // namespace
}  // namespace Strongbox
