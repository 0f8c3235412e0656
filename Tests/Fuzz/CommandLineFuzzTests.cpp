// The command line under broken arguments: the game's options and the tap lists of --taps (the
// game's and simulate's). Each is refused with a message, or read as exactly the numbers written, with every
// time a finite number of seconds (a run with an endless wait would never end).
#include <gtest/gtest.h>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "Main/CommandLine.h"
#include "Main/Commands.h"
#include "Tests/Fuzz/FuzzRun.h"

namespace Strongbox {
namespace {

using Args = std::vector<std::string>;

// Mixes options that take a value, options that take none, and the near-options "-" and "".
// Inserted at random places, they leave an option without its value or become the value of the one
// before.
const std::vector<std::string>& Flags() {
    static const std::vector<std::string> flags = {
        "--headless", "--autoplay", "--seconds", "--data-dir", "--remote-config", "--analytics-log", "--assets",
        "--scene", "--level-data", "--screenshot", "--taps", "--tap-gap", "--settle", "--level", "-h", "--help", "-", ""};
    return flags;
}

const std::vector<std::string>& Values() {
    // Besides plain numbers, these sit at the edges of the types: 1e400 is too large for a double
    // and 1e-400 too small, while 2147483648 and -2147483649 lie one step outside 32 bits. The NUL
    // is built with a length, because the literal "\0" would give an empty string.
    static const std::vector<std::string> values = {
        "3", "0", "-1", "-0", "0.5", "inf", "-inf", "Infinity", "nan", "NAN", "1e308", "1e400", "-1e400", "1e-400",
        "0x10", "3s", " 3", "3 ", "", "6,16", "6,16;5,15", "6,16;", ";;", "2147483648,1", "1,-2147483649",
        "99999999999999999999,0", "+3, 4", "1,2,3", "a,b", std::string(1, '\0'), "\xff"};
    return values;
}

// Returns the seeds unchanged, followed by count mutants, each a random seed with one to three
// edits. All random choices draw on one generator started from options.seed, which is what ties a
// reported case to its seed.
std::vector<Args> MakeArgCases(const std::vector<Args>& seeds, int count) {
    Fuzz::CaseOptions options;
    options.json = false;
    Fuzz::Random random(options.seed);
    Fuzz::Mutator mutator(random, options);
    std::vector<Args> cases = seeds;
    for (int i = 0; i < count; ++i) {
        Args args = random.Pick(seeds);
        for (size_t n = 1 + random.Below(3); n > 0; --n) {
            // The extra position past the end lets an insertion append. Erasing, replacing,
            // mutating and doubling need an existing argument, so they do nothing there, which
            // also covers a list that has become empty.
            const size_t at = random.Below(args.size() + 1);
            switch (random.Below(6)) {
                case 0: if (at < args.size()) args.erase(args.begin() + at); break;
                case 1: args.insert(args.begin() + at, random.Pick(Flags())); break;
                case 2: args.insert(args.begin() + at, random.Pick(Values())); break;
                case 3: if (at < args.size()) args[at] = random.Pick(Values()); break;
                case 4: if (at < args.size()) mutator.MutateBytes(args[at]); break;
                // Doubles an argument. The inserted value is a reference into the same vector,
                // which std::vector::insert is required to handle.
                case 5: if (at < args.size()) args.insert(args.begin() + at, args[at]); break;
            }
        }
        cases.push_back(std::move(args));
    }
    return cases;
}

// Case texts for the reporting helper: the arguments one per line.
std::vector<std::string> Joined(const std::vector<Args>& cases) {
    std::vector<std::string> texts;
    for (const Args& args : cases) {
        std::string text;
        // Every argument gets its own newline, the last one too, so empty arguments survive: {"a",
        // ""} becomes "a\n\n" and splits back into two.
        for (const std::string& a : args) text += a + "\n";
        texts.push_back(std::move(text));
    }
    return texts;
}
Args Split(const std::string& text) {
    // Reverses Joined. Text after the last newline would be dropped, but Joined leaves none. A
    // mutated argument that contains a newline comes back as two, so the parser sees the same
    // lines that a failure report shows.
    Args args;
    std::string current;
    for (char c : text) {
        // The clear that follows the move is needed, since a moved-from string holds an
        // unspecified value.
        if (c != '\n') current += c;
        else args.push_back(std::move(current)), current.clear();
    }
    return args;
}

// Argument lists that once broke the parser.
std::vector<Args> FixedArgs() {
    return {
        // Taken as times that never end (a headless run without end) or with no float value.
        {"--headless", "--seconds", "inf"},
        {"--headless", "--seconds", "nan"},
        {"--taps", "6,16", "--tap-gap", "nan"},
        {"--taps", "6,16", "--tap-gap", "1e300"},
    };
}

TEST(CommandLineFuzz, EveryMutatedCommandLineIsRefusedOrGivesFiniteTimes) {
    const std::vector<Args> seeds = {
        {"--headless", "--seconds", "3"},
        {"--taps", "6,16;5,16", "--tap-gap", "0.5", "--headless", "--autoplay"},
        {"--data-dir", "/tmp/x", "--remote-config", "f.json", "--analytics-log", "a.jsonl", "--assets", "A", "--scene",
         "Level 3", "--level-data", "r.json", "--screenshot", "s.png"}};
    std::vector<Args> cases = MakeArgCases(seeds, 4000);
    for (Args& fixed : FixedArgs()) cases.push_back(std::move(fixed));

    Fuzz::ForEachCase("options", Joined(cases), [](const std::string& text) -> std::string {
        Options options;
        std::string error;
        if (!ParseOptions(Split(text), options, error)) return error.empty() ? "refused without a message" : "";
        if (options.seconds != -1.0 && !(std::isfinite(options.seconds) && options.seconds >= 0)) return "--seconds is not a finite time";
        if (!(std::isfinite(options.tapGap) && options.tapGap >= 0 && options.tapGap <= FLT_MAX)) return "--tap-gap is not a finite time";
        return "";
    });
}

// The cells a tap list names, by the rule: "X,Z" parts split by ';' (blank parts skipped), white
// space around the numbers; nullopt when a number is missing, not whole or beyond 32 bits.
std::optional<std::vector<std::pair<int, int>>> TapsOf(const std::string& text) {
    std::vector<std::pair<int, int>> cells;
    size_t start = 0;
    // Equality is allowed so that an empty text still runs once. After a trailing ';' start equals
    // the size and gives one more empty part, which the blank check skips.
    while (start <= text.size()) {
        size_t stop = text.find(';', start);
        if (stop == std::string::npos) stop = text.size();
        const std::string part = text.substr(start, stop - start);
        start = stop + 1;
        if (part.find_first_not_of(" \t") == std::string::npos) continue;
        const char* p = part.c_str();
        char* end = nullptr;
        int numbers[2] = {};
        for (int k = 0; k < 2; ++k) {
            while (std::isspace(static_cast<unsigned char>(*p))) ++p;
            // strtoll would also accept leading white space, so the first character is checked
            // here. A lone sign passes this line and is refused below, where end has not moved.
            if (!(*p == '-' || *p == '+' || (*p >= '0' && *p <= '9'))) return std::nullopt;
            // strtoll sets errno on overflow but does not reset it on success. 4294967302 fits a
            // long long and is caught by the INT_MAX comparison, while 99999999999999999999 is
            // caught by ERANGE.
            errno = 0;
            const long long v = std::strtoll(p, &end, 10);
            if (end == p || errno == ERANGE || v < INT_MIN || v > INT_MAX) return std::nullopt;
            numbers[k] = static_cast<int>(v);
            p = end;
            while (std::isspace(static_cast<unsigned char>(*p))) ++p;
            // The comma is tested and stepped over only after the first number; for k = 1 the
            // short circuit leaves p in place.
            if (k == 0 && *p++ != ',') return std::nullopt;
        }
        // Compares with the real end of the part rather than with a NUL, so "6,16" followed by an
        // embedded NUL is refused, as is the second comma in "1,2,3".
        if (p != part.c_str() + part.size()) return std::nullopt;
        cells.push_back({numbers[0], numbers[1]});
    }
    return cells;
}

// The '+2' separates the two rules: TapsOf reads the cells (-1,0) and (2,3), while ScriptedTapsOf
// refuses the list.
std::vector<std::string> TapSeeds() { return {"6,16;5,16", " 6,16; 7, 15 ;3,16", "4,16;", "-1,0;+2,3", ""}; }

Fuzz::CaseOptions TapOptions() {
    Fuzz::CaseOptions options;
    options.json = false;
    // 2147483647 and -2147483648 are the last values that fit, each listed beside its first
    // neighbour that does not. 4294967302 is 2^32 + 6, so cutting it to 32 bits would give 6.
    options.tokens = {";", ",", " ", "\t", "2147483647", "2147483648", "-2147483648", "-2147483649",
                      "4294967302", "99999999999999999999", "+", "-", "1.5", "0x10"};
    return options;
}

// Tap lists that once broke a parser.
std::vector<std::string> FixedTaps() {
    return {
        // Numbers beyond an int: sscanf took them, wrapped round ("4294967302" became 6).
        "4294967302,16", "6,-2147483649", "6,16;99999999999999999999,1",
        std::string("6,16\0;", 6),  // a NUL ends the part early for sscanf
    };
}

TEST(CommandLineFuzz, TapListsAreTheWrittenCellsOrARefusal) {
    std::vector<std::string> cases = Fuzz::MakeCases(TapSeeds(), TapOptions());
    for (std::string& fixed : FixedTaps()) cases.push_back(std::move(fixed));
    Fuzz::ForEachCase("--taps", cases, [](const std::string& text) -> std::string {
        std::string error;
        const auto taps = ParseTaps(text, &error);
        if (!taps) return error.empty() ? "refused without a message" : "";
        const auto expected = TapsOf(text);
        if (!expected) return "taken, though a part is not two whole 32-bit numbers";
        if (taps->size() != expected->size()) return "another number of cells";
        for (size_t i = 0; i < taps->size(); ++i)
            if ((*taps)[i].x != (*expected)[i].first || (*taps)[i].z != (*expected)[i].second) return "a cell read as another";
        return "";
    });
}

TEST(CommandLineFuzz, SimulateRefusesTimesThatWouldNeverEnd) {
    // Finite but beyond any run (inf and nan: Tests/Integration): once taken, the run then
    // stepped frames for longer than anyone waits.
    const std::string level = std::string(STRONGBOX_SOURCE_DIR) + "/Assets/Levels/level_002.json";
    for (const Args& times : std::vector<Args>{{"--settle", "1e12"}, {"--tap-gap", "1e308"}, {"--settle", "3600.5"}}) {
        Args args = {"simulate", "--level", level, "--taps", "6,16;5,16"};
        args.insert(args.end(), times.begin(), times.end());
        EXPECT_EQ(RunCommandLine(args, nullptr), 2) << times[0] << " " << times[1];
    }
}

}  // namespace
}  // namespace Strongbox
