// Level files: what the parser takes, and what it refuses with a message naming file and field.
#include <gtest/gtest.h>

#include <iterator>
#include <random>

#include <nlohmann/json.hpp>

#include "Scenes/LevelData.h"
#include "Scenes/Simulate.h"

namespace {

// Feeds level texts to ParseLevelData and checks that each gives either a level or a refusal that
// starts with the file name and names the field. This valid text is the base of nearly all of
// them: With swaps or removes one field for the tables of known mistakes, and the last test
// damages its characters at random. Some of the damaged copies that still parse go on to
// SimulateLevel, so the parser's limits are also tried against the running level. Changing a cell
// here affects the cases that refer to it, such as the tutorial steps.
const std::string Valid =
    R"({"columns": 14, "rows": 17, "mergeSlots": 5, "goals": [3, 5],
        "cells": [{"x": 6, "z": 16, "state": "Key", "key": 3}, {"x": 5, "z": 15, "state": "Empty"},
                  {"x": 6, "z": 15, "state": "Key", "key": 1}, {"x": 7, "z": 15, "state": "Key", "key": 1},
                  {"x": 8, "z": 15, "state": "Key", "key": 10}],
        "tutorial": [[6, 16], [6, 15], [7, 15], [8, 15]], "solution": [[6, 16]], "tapGap": 1.5, "name": "Rings",
        "difficulty": {"playouts": 200, "lossRate": 0.4},
        "comment": "fields the game does not know are ignored"})";

// The valid file with one field replaced (or removed, for an empty value).
std::string With(const std::string& key, const std::string& value) {
    // Parsed afresh on each call, so one case's change never reaches the next and every text
    // differs from the valid one in a single field.
    auto json = nlohmann::json::parse(Valid);
    // The value is itself JSON text: "5" gives a number and "\"5\"" a string. Malformed text would
    // throw here, before the tested parser saw it, so syntax errors are written out as whole texts
    // in the tables.
    if (value.empty())
        json.erase(key);
    else
        json[key] = nlohmann::json::parse(value);
    return json.dump();
}

}  // namespace

TEST(LevelFile, ValidFileGivesEveryFieldAndSurvivesARoundTrip) {
    std::string error;
    auto level = ParseLevelData(Valid, "level_001.json", &error);
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(level->columns, 14);
    EXPECT_EQ(level->mergeSlots, 5);
    EXPECT_EQ(level->goals, (std::vector<int>{3, 5}));
    // Stops the test on a wrong size, since the lines below index up to cells[4].
    ASSERT_EQ(level->cells.size(), 5u);
    EXPECT_EQ(level->cells[1].state, GridStates::Empty);
    // The empty cell has no key at all, which differs from holding a key of value 0.
    EXPECT_FALSE(level->cells[1].key);
    EXPECT_EQ(level->cells[4].key, 10);
    ASSERT_TRUE(level->tutorial);
    EXPECT_EQ((*level->tutorial)[3], (GridPosition{8, 15}));
    EXPECT_EQ(level->name, "Rings");
    EXPECT_EQ(level->tapGap, 1.5);

    auto again = ParseLevelData(LevelDataToText(*level), "copy.json", &error);
    ASSERT_TRUE(again) << error;
    // Compares two outputs of the writer rather than the output with the source text, whose
    // spacing and field order need not survive.
    EXPECT_EQ(LevelDataToText(*again), LevelDataToText(*level));
}

TEST(LevelFile, RefusesBrokenFilesNamingTheFileAndTheField) {
    const struct {
        std::string text;
        // A part of the expected message. "(file)" stands for texts that are no usable object,
        // where no single field can be blamed. Coordinates start at 0, so with 14 columns and 17
        // rows an x of 14 and a z of 17 are the first ones outside.
        std::string field;
    } cases[] = {
        {"{\"columns\": 14,", "(file)"},
        {"[1, 2]", "(file)"},
        {With("columns", ""), "\"columns\" is missing"},
        {With("columns", "0"), "\"columns\" is 0"},
        {With("columns", "14.5"), "\"columns\" must be a whole number"},
        {With("rows", "16"), "\"rows\" is 16"},
        {With("mergeSlots", "8"), "\"mergeSlots\" is 8; it must be 1 to 7"},
        {With("mergeSlots", "\"5\""), "\"mergeSlots\" must be a whole number"},
        {With("goals", "[]"), "\"goals\""},
        {With("goals", "[1, 2, 3, 4, 5]"), "\"goals\""},
        {With("goals", "[3, 11]"), "\"goals[1]\" is 11"},
        {With("cells", ""), "\"cells\" is missing"},
        {With("cells", "[]"), "\"cells\" is empty"},
        {With("cells", R"([{"x": 14, "z": 1, "state": "Key"}])"), "\"cells[0].x\" is 14"},
        {With("cells", R"([{"x": 1, "z": 17, "state": "Key"}])"), "\"cells[0].z\" is 17"},
        {With("cells", R"([{"x": 1, "state": "Key"}])"), "\"cells[0].z\" is missing"},
        {With("cells", R"([{"x": 1, "z": 1, "state": "Wall"}])"), "\"cells[0].state\""},
        {With("cells", R"([{"x": 1, "z": 1, "state": "Key", "key": -1}])"), "\"cells[0].key\" is -1"},
        {With("cells", R"([{"x": 1, "z": 1, "state": "Key"}, {"x": 1, "z": 1, "state": "Clear"}])"),
         "\"cells[1]\" repeats the cell (1, 1)"},
        {With("tutorial", "[[6, 16], [6, 15], [7, 15]]"), "\"tutorial\""},
        {With("tutorial", "[[6, 16], [6, 15], [7, 15], [5, 15]]"), "\"tutorial[3]\" must name a cell that holds a key"},
        {With("solution", "[[6, 16, 1]]"), "\"solution[0]\""},
        {With("tapGap", "-1"), "\"tapGap\""},
        {With("name", "3"), "\"name\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        // Nothing is opened here: the name is only the label that the message must carry.
        EXPECT_FALSE(ParseLevelData(c.text, "level_007.json", &error));
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        EXPECT_EQ(error.rfind("level_007.json: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
    }
}

TEST(LevelFile, MissingFileIsRefusedWithItsPath) {
    std::string error;
    EXPECT_FALSE(LoadLevelFile("/nonexistent/level_404.json", &error));
    EXPECT_NE(error.find("/nonexistent/level_404.json"), std::string::npos);
    // The number is padded to three digits, so 7 becomes 007.
    EXPECT_EQ(LevelFileName(7), "Levels/level_007.json");
}

namespace {

// A refusal reads `level_007.json: "field" problem`.
bool NamesFileAndField(const std::string& error) {
    // Ends with the opening quote, so the search for the closing one starts at the field's first
    // letter.
    const std::string head = "level_007.json: \"";
    if (error.rfind(head, 0) != 0) return false;
    const size_t close = error.find('"', head.size());
    // An empty name would put the closing quote right at head.size(). The last condition wants a
    // space and at least one more character: in `level_007.json: "rows" is 16` the quote closes at
    // 21 and the length of 28 exceeds 23.
    return close != std::string::npos && close > head.size() && error.size() > close + 2;
}

}  // namespace

// Whatever a level file holds, the parser answers with a level or a refusal naming the field.
TEST(LevelFile, OddFilesAreRefusedWithTheirFieldNeverACrash) {
    // Balanced brackets, 100000 deep: a parser that called itself once per level could run out of
    // stack here instead of answering.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const struct {
        std::string text;
        // List entries are named as deep as the fault lies: "tutorial[3]" for a whole step,
        // "tutorial[3][0]" for its x. The huge numbers must appear digit for digit, since
        // narrowing them first could wrap them into another value. 1e3 is refused although it
        // equals 1000, because JSON reads it as a floating-point number.
        std::string field;
    } cases[] = {
        {"", "(file)"},
        {"   ", "(file)"},
        {"null", "(file)"},
        {"\"level\"", "(file)"},
        {"\xff\xfe{}", "(file)"},
        {deep, "(file)"},
        {"{}", "\"columns\" is missing"},
        {With("columns", "true"), "\"columns\" must be a whole number"},
        {With("columns", "1e3"), "\"columns\" must be a whole number"},
        {With("columns", "18446744073709551615"), "\"columns\" is 18446744073709551615"},
        {With("columns", "-9223372036854775808"), "\"columns\" is -9223372036854775808"},
        {With("rows", "null"), "\"rows\" must be a whole number"},
        {With("goals", "5"), "\"goals\" must be a list"},
        {With("goals", "[null]"), "\"goals[0]\""},
        {With("goals", "[[3]]"), "\"goals[0]\""},
        {With("cells", "{}"), "\"cells\" must be a list"},
        {With("cells", "[7]"), "\"cells[0]\" must be an object"},
        {With("cells", R"([{"x": "1", "z": 1, "state": "Key"}])"), "\"cells[0].x\""},
        {With("cells", R"([{"x": 1, "z": 1}])"), "\"cells[0].state\" is missing"},
        {With("cells", R"([{"x": 1, "z": 1, "state": 1}])"), "\"cells[0].state\""},
        {With("cells", R"([{"x": 1, "z": 1, "state": "key"}])"), "\"cells[0].state\""},
        {With("cells", R"([{"x": 1, "z": 1, "state": "Key", "key": null}])"), "\"cells[0].key\""},
        {With("cells", R"([{"x": 1, "z": 1, "state": "Key", "key": 11}])"), "\"cells[0].key\" is 11"},
        {With("tutorial", "\"first\""), "\"tutorial\""},
        {With("tutorial", "[1, 2, 3, 4]"), "\"tutorial[0]\""},
        // Its key leaves at the first of the two steps: the second could never be tapped.
        {With("tutorial", "[[6, 16], [6, 15], [7, 15], [6, 16]]"), "\"tutorial[3]\" repeats"},
        {With("tutorial", "[[6, 16], [6, 15], [7, 15], [99, 15]]"), "\"tutorial[3][0]\" is 99"},
        {With("solution", "{}"), "\"solution\""},
        {With("solution", "[[-1, 16]]"), "\"solution[0][0]\" is -1"},
        {With("tapGap", "\"2\""), "\"tapGap\""},
        {With("name", "null"), "\"name\""},
    };
    for (const auto& c : cases) {
        // Cut to 120 characters because the nested text is 200000 long and would flood a failure
        // report.
        SCOPED_TRACE(c.text.substr(0, 120));
        std::string error;
        EXPECT_FALSE(ParseLevelData(c.text, "level_007.json", &error));
        EXPECT_EQ(error.rfind("level_007.json: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
    }
}

// Thousands of damaged copies of a valid file: each one parses into a level or is refused with
// the file and a field named; none takes the parser down.
TEST(LevelFile, DamagedCopiesParseOrAreRefusedByName) {
    // Mostly tokens that JSON knows, so an insertion can leave the syntax whole and reach the
    // field checks. 1e400 is too large for a double, and the last number for a signed 64-bit
    // integer.
    const std::string pieces[] = {"-1", "0", "99", "1e400", "1.5", "null", "true", "[]", "{}", "\"\"",
                                  "\"Key\"", ",", ":", "[", "}", "18446744073709551615"};
    // The seed is fixed and the standard prescribes this generator's output. With a plain
    // remainder instead of a library distribution, the same copies come up on each run.
    std::mt19937 random(20240611);
    auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
    int parsed = 0, refused = 0;
    for (int i = 0; i < 4000; ++i) {
        std::string text = Valid;
        // One to three edits, each removing at most eight characters, so the text never runs empty
        // and pick never divides by zero.
        for (int edits = 1 + static_cast<int>(pick(3)); edits > 0; --edits) {
            const size_t at = pick(text.size());
            switch (pick(3)) {
                // A cut that reaches past the end just stops there, as erase limits the length
                // itself.
                case 0: text.erase(at, 1 + pick(8)); break;
                case 1: text.insert(at, pieces[pick(std::size(pieces))]); break;
                // The 24 must match the number of characters in the literal, or some would never
                // be picked or the index would run past them.
                default: text[at] = "0123456789[]{}\",:-. aeKz"[pick(24)]; break;
            }
        }
        std::string error;
        // Every tenth accepted copy is played. No result is checked, only that the run gets
        // through, and the tapped cells may no longer hold keys after the damage.
        if (auto level = ParseLevelData(text, "level_007.json", &error)) {
            // What the parser takes, the level scene must play: a few of them, with two taps.
            if (++parsed % 10 == 0) Strongbox::SimulateLevel(*level, {{6, 16}, {6, 15}}, 0.5, 1.0);
        } else {
            ++refused;
            EXPECT_TRUE(NamesFileAndField(error)) << error << "\nfrom: " << text;
        }
    }
    // Guards against a loop that proves nothing: if all copies fell on one side, the other branch
    // would never have been tried.
    EXPECT_GT(parsed, 0);
    EXPECT_GT(refused, 0);
}
