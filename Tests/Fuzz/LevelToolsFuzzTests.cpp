// The level tools' readers under broken input: the designers' ASCII maps (LevelAscii) and the
// level files (LevelFile). A map or file is refused with a message, or read as the numbers it
// holds; a level the tools find playable is one the game's loader takes too, and it reads back
// the same from the text the tools write.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Main/Commands.h"
#include "Scenes/LevelData.h"
#include "Tests/Fuzz/FuzzRun.h"
#include "Tests/Support/TempFolder.h"
#include "Tools/LevelAscii.h"
#include "Tools/LevelFile.h"
#include "Tools/LevelVerifier.h"

namespace Strongbox {
namespace {

using Json = nlohmann::json;

// Inputs that once broke the readers.
std::vector<std::string> FixedMaps() {
    return {
        // A name in Latin-1: writing the level file threw out of `levels build`.
        "name: Caf\xe9\ngoals: 2 3\nslots: 4\nmap:\n31X11\no__21\n 1#2~\n",
        // Placing the map from a column or row at the edge of an int overflowed (undefined).
        "goals: 2 3\nslots: 4\nleft: 2147483647\nmap:\n1122\n",
        "goals: 2 3\nslots: 4\nfront: -2147483648\nmap:\n12\n12\n",
        "goals: 2 3\nslots: 4\ncolumns: -2147483648\nmap:\n1122\n",
    };
}
std::string Replaced(std::string text, const std::string& what, const std::string& with) {
    const size_t at = text.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    return at == std::string::npos ? text : text.replace(at, what.size(), with);
}

std::vector<std::string> FixedFiles() {
    const std::string level = Fuzz::SourceFile("Assets/Levels/level_001.json");
    return {
        // Numbers beyond 32 bits were wrapped round: these read as 17 rows and a tap at (6, 16).
        Replaced(level, R"("rows": 17)", R"("rows": -4294967279)"),
        Replaced(level, "[[6, 16], [6, 15]", "[[4294967302, 16], [6, 15]"),
        // Scores that are fractions beyond an int were converted anyway, which is undefined.
        Replaced(level, R"("firstTaps": 4)", R"("firstTaps": 1e300)"),
        Replaced(level, R"("seed": 20240611)", R"("seed": -1e300)"),
        // More rows than the game takes: the solver laid out columns x 2147483647 cells.
        Replaced(level, R"("rows": 17)", R"("rows": 2147483647)"),
        // A tutorial cell named twice: playable to the tools, refused by the game.
        Replaced(level, R"("tutorial": [[6, 16], [6, 15])", R"("tutorial": [[6, 16], [6, 16])"),
    };
}

bool ReadsAs(const Json& value, int read) {
    return value.is_number_unsigned() ? read >= 0 && value.get<uint64_t>() == uint64_t(read) : value.get<int64_t>() == read;
}

// A playable design: the game's own loader takes it (solution aside: the verifier replays it),
// and the tools' text of it reads back the same.
std::string PlayableProblem(LevelDesign level) {
    level.solution.clear();
    const std::string text = LevelFile::ToText(level);
    std::string error;
    if (!ParseLevelData(text, "tools.json", &error)) return "the tools take a level the game refuses: " + error;
    const auto again = LevelFile::Parse(text, &error);
    if (!again) return "its own file text is refused: " + error;
    if (LevelFile::ToText(*again) != text) return "its own file text reads back differently";
    const auto map = LevelAscii::Parse(LevelAscii::Format(level), &error);
    if (!map) return "its own map is refused: " + error;
    if (map->level.cells.size() != level.cells.size()) return "its own map reads back with other cells";
    for (const LevelCell& cell : level.cells) {
        const LevelCell* back = map->level.CellAt(cell.x, cell.z);
        if (!back || back->state != cell.state || back->key != cell.key) return "its own map reads back with other cells";
    }
    return "";
}

TEST(LevelToolsFuzz, EveryMutatedMapIsAPlayableLevelOrARefusal) {
    const std::vector<std::string> seeds = {Fuzz::SourceFile("Tools/levels-src/level_001.txt"),
                                            Fuzz::SourceFile("Tools/levels-src/level_004.txt"),
                                            Fuzz::SourceFile("Tools/levels-src/sketches/level_030.txt"),
                                            "name: Walled\ngoals: 2 3\nslots: 4\ncolumns: 9\nleft: 1\nfront: 15\nmap:\n31X11\no__21\n 1#2~\n"};
    Fuzz::CaseOptions options;
    options.json = false;
    options.tokens = {"keys:",     "map:",      "goals:", "slots:",   "columns:", "rows:",   "left:",        "front:",     "tutorial: yes",
                      "name:",     "note:",  "\nmap:\n", "#",        "~",       "_",            ".",           "X",  "o",
                      "a",         "?",      "\r\n",     "  ",       "-1",      "2147483647",   "-2147483648", "99999999999",
                      "0x10",      "1.5",    "+3",       "32",       "33",      "17"};
    std::vector<std::string> cases = Fuzz::MakeCases(seeds, options);
    for (std::string& fixed : FixedMaps()) cases.push_back(std::move(fixed));

    Fuzz::ForEachCase("level map", cases, [](const std::string& text) -> std::string {
        std::string error;
        const auto source = LevelAscii::Parse(text, &error);
        if (!source) return error.empty() ? "refused without a message" : "";
        if (const auto problems = source->level.Problems(); !problems.empty()) return "read with a problem: " + problems.front();
        return PlayableProblem(source->level);
    });
}

TEST(LevelToolsFuzz, EveryMutatedLevelFileIsReadAsItsNumbersOrRefused) {
    const std::vector<std::string> seeds = {Fuzz::SourceFile("Assets/Levels/level_001.json"),
                                            Fuzz::SourceFile("Assets/Levels/level_010.json"),
                                            Fuzz::SourceFile("Assets/Levels/level_015.json")};
    Fuzz::CaseOptions options;
    options.truncateUpTo = 800;  // level 1 only: the game's loader test cuts the others
    std::vector<std::string> cases = Fuzz::MakeCases(seeds, options);
    for (std::string& fixed : FixedFiles()) cases.push_back(std::move(fixed));

    Fuzz::ForEachCase("level file (tools)", cases, [](const std::string& text) -> std::string {
        std::string error;
        const auto level = LevelFile::Parse(text, &error);
        if (!level) return error.empty() ? "refused without a message" : "";
        // A whole number is read as itself, never wrapped into another.
        const Json json = Json::parse(text);
        const std::pair<const char*, int> fields[] = {{"columns", level->columns}, {"rows", level->rows}, {"mergeSlots", level->mergeSlots}};
        for (const auto& field : fields)
            if (!ReadsAs(json[field.first], field.second)) return std::string("\"") + field.first + "\" was read as another number";
        if (const auto problems = level->Problems(); !problems.empty()) return "";  // the tools report these
        return PlayableProblem(*level);
    });
}

// Once replayed as recorded: two billion random playouts, hours of `levels verify`.
TEST(LevelToolsFuzz, VerifyRefusesScoresRecordingMorePlayoutsThanItReplays) {
    std::string error;
    const auto level = LevelFile::Parse(Replaced(Fuzz::SourceFile("Assets/Levels/level_001.json"), R"("playouts": 2000)",
                                                 R"("playouts": 2147483647)"), &error);
    ASSERT_TRUE(level) << error;
    const LevelVerdict verdict = LevelVerifier::Verify(*level, 1);
    ASSERT_FALSE(verdict.Ok());
    EXPECT_NE(verdict.faults.front().find("2147483647 playouts"), std::string::npos) << verdict.faults.front();
}

// Once drawn regardless: a map as wide and tall as the cells' spread, some 2e9 characters a
// side here (or an overflowing width for cells at both ends of the int range).
TEST(LevelToolsFuzz, AsciiOfALevelWithCellsOffTheBoardIsRefused) {
    Tests::TempFolder folder;
    const std::string head = R"({"columns": 14, "rows": 17, "mergeSlots": 5, "goals": [1, 2], "cells": [)";
    for (const char* cells : {R"({"x": 0, "z": 16, "state": "Key", "key": 1}, {"x": 2000000000, "z": -2000000000, "state": "Key", "key": 1})",
                              R"({"x": -2147483648, "z": 16, "state": "Key", "key": 1}, {"x": 2147483647, "z": 16, "state": "Key", "key": 1})"}) {
        const std::string path = folder / "level_900.json";
        std::ofstream(path) << head << cells << "]}";
        EXPECT_EQ(RunCommandLine({"levels", "ascii", path}, nullptr), 2) << cells;
    }
}

}  // namespace
}  // namespace Strongbox
