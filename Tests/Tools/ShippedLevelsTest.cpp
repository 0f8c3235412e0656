// The shipped level set: every level proven winnable with its recorded solution and scores, the
// curve inside its bands, the maps, the JSON and docs/levels.md telling the same story.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Scripts/Flow/ABManager.h"
#include "Tools/LevelAscii.h"
#include "Tools/LevelCurve.h"
#include "Tools/LevelFile.h"
#include "Tools/LevelPlan.h"
#include "Tools/LevelVerifier.h"

namespace Strongbox::Testing {
namespace {

namespace fs = std::filesystem;

// Checks the shipped level files against everything that has to agree with them: the verifier's
// replayed records, the difficulty curve, the ASCII maps they are built from, the planned
// sketches, the game's default order and the tables in the docs. The JSON files are listed from
// disk once per test that needs them, and both helpers start from this source folder. A change to
// one level therefore usually has to reach its map, its JSON and the docs together before these
// tests pass again.
const fs::path Root = STRONGBOX_SOURCE_DIR;

std::vector<fs::path> ShippedFiles() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(Root / "Assets" / "Levels"))
        if (entry.path().extension() == ".json" && LevelFile::NumberOf(entry.path().string()) > 0) files.push_back(entry.path());
    // Directory iteration has no set order; sorting makes runs repeatable and hands the levels on
    // in file-name order.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<LevelDesign> ShippedLevels() {
    std::vector<LevelDesign> levels;
    for (const fs::path& path : ShippedFiles()) {
        std::string error;
        auto level = LevelFile::Read(path.string(), &error);
        // An ASSERT cannot be used in a function that returns a value, so an unreadable file is
        // reported here and left out of the list.
        EXPECT_TRUE(level) << path << ": " << error;
        if (level) levels.push_back(*level);
    }
    return levels;
}

TEST(ShippedLevels, EveryLevelIsWinnableAndItsRecordsHold) {
    const std::vector<fs::path> files = ShippedFiles();
    // Checked first, because a missing level would otherwise simply not be visited by the loop.
    ASSERT_EQ(int(files.size()), LevelCurve::LevelCount());
    std::vector<LevelCurvePoint> curve;
    for (const fs::path& path : files) {
        std::string error;
        const auto level = LevelFile::Read(path.string(), &error);
        ASSERT_TRUE(level) << path << ": " << error;
        const int number = LevelFile::NumberOf(path.string());
        const LevelVerdict verdict = LevelVerifier::Verify(*level, number);
        // ADD_FAILURE does not stop the test, so one run lists the faults of all levels that can
        // be read.
        for (const std::string& fault : verdict.faults) ADD_FAILURE() << path.filename() << ": " << fault;
        // The point takes the difficulty from the verdict, not the one stored in the file.
        curve.push_back(LevelCurve::PointOf(number, *level, verdict.score.difficulty));
    }
    // The curve is judged across levels, so this waits until the loop has collected every point.
    for (const std::string& fault : LevelCurve::Check(curve)) ADD_FAILURE() << "curve: " << fault;
}

TEST(ShippedLevels, EachLevelFileMatchesItsMap) {
    for (const fs::path& path : ShippedFiles()) {
        // The pair shares its stem: level_012.json is compared with level_012.txt.
        const fs::path source = Root / "Tools" / "levels-src" / (path.stem().string() + ".txt");
        std::string error;
        const auto map = LevelAscii::Read(source.string(), &error);
        ASSERT_TRUE(map) << source << ": " << error;
        auto level = LevelFile::Read(path.string(), &error);
        ASSERT_TRUE(level) << error;
        EXPECT_EQ(map->tutorial, level->tutorial.has_value()) << path.filename();
        level->tutorial.reset();  // the map says "tutorial: yes"; the file names the cells
        LevelDesign drawn = map->level;
        // Dressing happens only when the map gives neither a stage nor a tip; a map with either
        // one is compared as written.
        if (drawn.stage.empty() && drawn.tip.empty()) LevelCurve::Dress(drawn, LevelFile::NumberOf(path.string()));
        // Both sides go through the same formatter, so the layout of the map file itself does not
        // matter, only what Format writes.
        EXPECT_EQ(LevelAscii::Format(drawn), LevelAscii::Format(*level)) << path.filename() << ": run `strongbox levels build`";
    }
}

// Each planned level's map is a fill of its sketch: the same cells, the drawn keys where they
// were drawn, and on the sketch's '?' cells exactly its "keys:" values.
TEST(ShippedLevels, EachPlannedMapFillsItsSketch) {
    for (const LevelPlanEntry& entry : LevelPlan::Entries()) {
        const fs::path folder = Root / "Tools" / "levels-src";
        std::string error;
        const auto sketch = LevelAscii::Read((folder / LevelPlan::SketchName(entry.level)).string(), &error);
        ASSERT_TRUE(sketch) << LevelPlan::SketchName(entry.level) << ": " << error;
        const auto map = LevelAscii::Read((folder / (LevelFile::NameFor(entry.level) + ".txt")).string(), &error);
        ASSERT_TRUE(map) << entry.level << ": " << error;
        const LevelDesign& drawn = sketch->level;
        const LevelDesign& filled = map->level;
        EXPECT_EQ(filled.name, drawn.name) << entry.level;
        EXPECT_EQ(filled.goals, drawn.goals) << entry.level;
        EXPECT_EQ(filled.mergeSlots, drawn.mergeSlots) << entry.level;
        // With equal counts, finding each sketch cell in the map below also rules out extra cells,
        // as long as the sketch names no position twice.
        ASSERT_EQ(filled.cells.size(), drawn.cells.size()) << entry.level;
        std::vector<int> placed;
        for (const LevelCell& cell : drawn.cells) {
            const LevelCell* now = filled.CellAt(cell.x, cell.z);
            ASSERT_NE(now, nullptr) << entry.level << ": no cell (" << cell.x << ", " << cell.z << ")";
            EXPECT_EQ(now->state, cell.state) << entry.level;
            const bool blank = std::count(sketch->blanks.begin(), sketch->blanks.end(), LevelTap{cell.x, cell.z}) > 0;
            // A blank that was left without a key enters the list as NoKey instead of being
            // dropped, so it still counts in the comparison with the sketch's values.
            if (blank)
                placed.push_back(now->key.value_or(NoKey));
            else
                EXPECT_EQ(now->key, cell.key) << entry.level << ": (" << cell.x << ", " << cell.z << ")";
        }
        // Sorting both lists compares the values with their repeats but not their places: keys 3 1
        // 1 match blanks filled 1 3 1, while 1 3 3 would fail.
        std::vector<int> keys = sketch->fill;
        std::sort(keys.begin(), keys.end());
        std::sort(placed.begin(), placed.end());
        EXPECT_EQ(placed, keys) << entry.level;
    }
}

// The game's built-in order and the remote value shipped with it play the whole curve.
TEST(ShippedLevels, TheGameDefaultsShipTheCurvesOrder) {
    // Changing the number of levels in the curve changes this text, so the game's built-in
    // constant has to change with it.
    EXPECT_EQ(std::string(ABManager::ShippedLevels), LevelCurve::LevelsText(LevelCurve::LevelCount()));
    EXPECT_EQ(ABManager::ShippedLoopStartLevel, LevelCurve::LoopStartLevel());
}

TEST(ShippedLevels, DocsShowTheCurrentTables) {
    std::ifstream in(Root / "docs" / "levels.md");
    std::stringstream text;
    // If the file cannot be opened nothing is copied, the text stays empty and the search below
    // does not find the tables.
    text << in.rdbuf();
    const std::string generated = LevelPlan::DocsTables(ShippedLevels());
    // The tables must appear as one unbroken, exact run of text; the prose around them is free to
    // change.
    EXPECT_NE(text.str().find(generated), std::string::npos)
        << "docs/levels.md is out of date: run `strongbox levels docs --write docs/levels.md`";
}

}  // namespace
}  // namespace Strongbox::Testing
