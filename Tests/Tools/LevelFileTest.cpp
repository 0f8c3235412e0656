// Level files and ASCII maps: round trips, and what a broken file reports.
#include <gtest/gtest.h>

#include "Tests/Tools/LevelTestBoards.h"
#include "Tools/LevelFile.h"
#include "Tools/LevelVerifier.h"

namespace Strongbox::Testing {
namespace {

// Checks the two text forms of a level, the drawn ASCII map and the stored JSON, and the rules a
// level must meet. Small boards are written as maps and parsed into a LevelDesign, then formatted,
// saved or spoiled; results are compared through LevelFile::ToText, and refusals by a fragment of
// their message. A level gets its solution and difficulty from LevelVerifier::Record, and Verify
// then holds the level to them, so a change made after Record has to show up as a fault.
constexpr const char* Walled = "name: Walled\ngoals: 2 3\nslots: 4\nmap:\n31X11\no__21\n 1#2~\n";

// Map lines run from z = 16 downwards, and the place in the line gives the column. In 31X11 the 3
// lands at x = 4 and X, the key 10, at x = 6. The second line starts at z = 15 with o, a None
// cell, and then _, which is Key floor without a key.
TEST(LevelAscii, MapCharactersBecomeCellsCentredOnTheMergeRow) {
    const LevelDesign level = Board(Walled);
    EXPECT_EQ(level.name, "Walled");
    EXPECT_EQ(level.goals, (std::vector<int>{2, 3}));
    EXPECT_EQ(level.mergeSlots, 4);
    ASSERT_EQ(level.cells.size(), 14u);  // the leading blank is no cell
    // Five columns centred on 6.5: columns 4..8; the first line is the front row.
    const LevelCell* key10 = level.CellAt(6, 16);
    ASSERT_NE(key10, nullptr);
    EXPECT_EQ(key10->key, 10);
    EXPECT_EQ(level.CellAt(4, 14), nullptr);
    EXPECT_EQ(level.CellAt(6, 14)->state, GridStates::Empty);
    EXPECT_EQ(level.CellAt(8, 14)->state, GridStates::Clear);
    EXPECT_EQ(level.CellAt(4, 15)->state, GridStates::None);
    EXPECT_EQ(level.CellAt(5, 15)->state, GridStates::Key);
    EXPECT_FALSE(level.CellAt(5, 15)->key);
}

TEST(LevelAscii, FormatThenParseGivesTheSameLevel) {
    const LevelDesign level = Board(Walled);
    const LevelDesign again = Board(LevelAscii::Format(level));
    EXPECT_EQ(LevelFile::ToText(again), LevelFile::ToText(level));

    // An off-centre board keeps its place through an explicit left column.
    LevelDesign shifted = level;
    // Columns 4..8 become 6..10. Without the left header a parse would centre the map at 4..8
    // again and lose the shift.
    for (LevelCell& cell : shifted.cells) cell.x += 2;
    EXPECT_NE(LevelAscii::Format(shifted).find("left: 6"), std::string::npos);
    EXPECT_EQ(LevelFile::ToText(Board(LevelAscii::Format(shifted))), LevelFile::ToText(shifted));
}

TEST(LevelAscii, ReportsWhatIsWrongWithAMap) {
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"slots: 5\nmap:\n11\n", "goals"},
        {"goals: 2 3\nmap:\n11\n", "slots"},
        {"goals: 2 3\nslots: 5\nmap:\n1x\n", "unknown character"},
        {"goals: 2 3\nslots: 9\nmap:\n11\n", "mergeSlots"},
        {"goals: 2\nslots: 5\nmap:\n11\n", "goals"},
        {"goals: 2 3\nslots: 5\ncolour: red\nmap:\n11\n", "unknown header"},
        {"goals: 2 3\nslots: 5\nmap:\n\n", "no map"},
        {"goals: 2 3\nslots: 5\nkeys: 1 1\nmap:\n?\n1??\n", "3 '?' cells and 2 values"},
        {"goals: 2 3\nslots: 5\nkeys: 1 B\nmap:\n??\n", "key \"B\""},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(LevelAscii::Parse(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(LevelAscii, SketchNamesItsBlankCellsAndTheKeysForThem) {
    std::string error;
    const auto sketch = LevelAscii::Parse("goals: 2 3\nslots: 5\nkeys: 1 . 2\nmap:\n1??\n?2\n", &error);
    ASSERT_TRUE(sketch) << error;
    // The dot in keys is a blank that gets no key. It still counts as a value, so three values
    // meet three '?' cells.
    EXPECT_EQ(sketch->fill, (std::vector<int>{1, NoKey, 2}));
    // Three columns centred on 6.5: columns 5..7; blanks in reading order.
    EXPECT_EQ(sketch->blanks, (std::vector<LevelTap>{{6, 16}, {7, 16}, {5, 15}}));
    const LevelCell* blank = sketch->level.CellAt(6, 16);
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->state, GridStates::Key);
    // Parse leaves a blank as bare Key floor although its keys are known; placing them is the work
    // of LevelGenerator::Fill.
    EXPECT_FALSE(blank->key);
    EXPECT_EQ(sketch->level.CellAt(6, 15)->key, 2);
}

TEST(LevelFile, WrittenLevelReadsBackWithItsRecords) {
    LevelDesign level = Board("stage: Walls\ntip: Keys behind glass wait for the floor to open\n" + std::string(Walled));
    std::string error;
    ASSERT_TRUE(LevelVerifier::Record(level, false, &error)) << error;
    const auto back = LevelFile::Parse(LevelFile::ToText(level), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->stage, "Walls");
    EXPECT_EQ(back->tip, "Keys behind glass wait for the floor to open");
    EXPECT_EQ(back->solution, level.solution);
    EXPECT_EQ(back->difficulty, level.difficulty);
    EXPECT_EQ(back->tapGap, level.tapGap);
    EXPECT_EQ(LevelFile::ToText(*back), LevelFile::ToText(level));
    const LevelVerdict verdict = LevelVerifier::Verify(*back, 0);
    // Listing the faults one by one makes a failure show its reasons, where Ok() would only say
    // false.
    for (const std::string& fault : verdict.faults) ADD_FAILURE() << fault;
}

TEST(LevelFile, ReadsTheSharedFormatAndIgnoresUnknownFields) {
    const auto level = LevelFile::Parse(R"({"columns": 14, "rows": 17, "mergeSlots": 5, "goals": [3, 5], "future": true,
        "cells": [{"x": 6, "z": 16, "state": "Key", "key": 3}, {"x": 5, "z": 15, "state": "Empty"}]})");
    ASSERT_TRUE(level);
    ASSERT_EQ(level->cells.size(), 2u);
    EXPECT_EQ(level->cells[0].key, 3);
    EXPECT_EQ(level->cells[1].state, GridStates::Empty);
    EXPECT_FALSE(level->cells[1].key);
    EXPECT_TRUE(level->Problems().empty());
}

TEST(LevelFile, RejectsBrokenFilesWithAReason) {
    // [1, 2] is valid JSON but no object, and [[1]] holds a tap with one coordinate instead of
    // two. 4294967298 is 2^32 + 2, so cut to 32 bits it would pass as the ordinary goal 2. Inside
    // the raw string \n is a JSON escape: the text parses, and the tip then holds a real line
    // break.
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"{", "not valid JSON"},
        {"[1, 2]", "one JSON object"},
        {R"({"rows": 17, "mergeSlots": 5, "goals": [3, 5], "cells": []})", "columns"},
        {R"({"columns": 14, "rows": 17, "mergeSlots": 5, "goals": [3, 5], "cells": [{"x": 1, "z": 2, "state": "Lava"}]})", "state"},
        {R"({"columns": 14, "rows": 17, "mergeSlots": 5, "goals": [3, 5], "cells": [{"x": 1, "z": 2, "state": "Key"}], "solution": [[1]]})", "solution"},
        // What the game refuses, the tools refuse: a goal beyond 32 bits, a name that is no text.
        {R"({"columns": 14, "rows": 17, "mergeSlots": 5, "goals": [1, 4294967298], "cells": [{"x": 1, "z": 2, "state": "Key"}]})", "\"goals[1]\" is 4294967298"},
        {R"({"columns": 14, "rows": 17, "mergeSlots": 5, "goals": [1, 2], "name": 5, "cells": [{"x": 1, "z": 2, "state": "Key"}]})", "\"name\" must be a text"},
        // A tip is one line: one with a line break would make a map that no reader takes back.
        {R"({"columns": 14, "rows": 17, "mergeSlots": 5, "goals": [1, 2], "tip": "two\nlines", "cells": [{"x": 1, "z": 2, "state": "Key"}]})", "\"tip\" must be one line"},
        {R"({"columns": 14, "rows": 17, "mergeSlots": 5, "goals": [1, 2], "tapGap": 1e9, "cells": [{"x": 1, "z": 2, "state": "Key"}]})", "\"tapGap\" is 1000000000.0"},
        {R"({"columns": 14, "rows": 17, "mergeSlots": 5, "goals": [1, 2], "scores": {"playouts": -1, "losses": 0}, "cells": [{"x": 1, "z": 2, "state": "Key"}]})", "\"scores.playouts\" is -1"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(LevelFile::Parse(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(LevelFile::Read("/nonexistent/level_001.json", &error));
}

TEST(LevelDesign, ProblemsNameCellsOutsideTheBoardAndKeysOffTheFloor) {
    // Two columns centred on 6.5 are x = 6 and 7 at z = 16. The cell added below is therefore
    // cells[2], and (6, 16) is already taken.
    LevelDesign level = Board("goals: 2 3\nslots: 5\nmap:\n11\n");
    // The game's reader speaks first, by field; then the tools' own rules.
    const struct {
        LevelCell cell;
        const char* says;
    } cases[] = {
        {{20, 16, GridStates::Key, 1}, "\"cells[2].x\" is 20"},
        {{6, 16, GridStates::Key, std::nullopt}, "repeats the cell (6, 16)"},
        {{6, 10, GridStates::Clear, 2}, "not Key floor"},
    };
    for (const auto& c : cases) {
        LevelDesign broken = level;
        broken.cells.push_back(c.cell);
        const auto problems = broken.Problems();
        // One bad cell must give exactly one problem, not one from each set of rules; the assert
        // also keeps problems[0] in range.
        ASSERT_EQ(problems.size(), 1u) << c.says;
        EXPECT_NE(problems[0].find(c.says), std::string::npos) << problems[0];
    }
}

TEST(LevelVerifier, CatchesARecordThatNoLongerFitsTheLevel) {
    LevelDesign level = Board(Walled);
    ASSERT_TRUE(LevelVerifier::Record(level, false));
    ASSERT_TRUE(LevelVerifier::Verify(level, 0).Ok());

    LevelDesign wrongSolution = level;
    // The taps stay the same and only their order changes, so Verify has to follow the sequence
    // and not just the set.
    std::swap(wrongSolution.solution.front(), wrongSolution.solution.back());
    EXPECT_FALSE(LevelVerifier::Verify(wrongSolution, 0).Ok());

    LevelDesign wrongScore = level;
    // A recorded count that is off by one is already a fault; there is no tolerance here.
    wrongScore.difficulty->losses += 1;
    EXPECT_FALSE(LevelVerifier::Verify(wrongScore, 0).Ok());

    LevelDesign wrongGap = level;
    wrongGap.tapGap += 0.5;
    EXPECT_FALSE(LevelVerifier::Verify(wrongGap, 0).Ok());

    // Bare Empty floor ahead of every key: nothing can ever be tapped.
    const LevelVerdict stuck = LevelVerifier::Verify(Board("name: Shut\ngoals: 1 2\nslots: 3\nmap:\n##\n00\n"), 0);
    ASSERT_EQ(stuck.faults.size(), 1u);
    EXPECT_NE(stuck.faults[0].find("no key is free at the start"), std::string::npos) << stuck.faults[0];
}

TEST(LevelFile, NumberComesFromTheFileName) {
    EXPECT_EQ(LevelFile::NumberOf("Assets/Levels/level_007.json"), 7);
    // Leading zeros do not make the number octal: 063 is 63, not 51. A result of 0 means that the
    // name holds no level number. NameFor pads to three digits and leaves folder and extension to
    // the caller.
    EXPECT_EQ(LevelFile::NumberOf("level_063.json"), 63);
    EXPECT_EQ(LevelFile::NumberOf("Assets/Levels/other.json"), 0);
    EXPECT_EQ(LevelFile::NameFor(12), "level_012");
}

}  // namespace
}  // namespace Strongbox::Testing
