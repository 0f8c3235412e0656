// The shipped level set: every level proven winnable with its recorded solution and scores, the
// curve inside its bands, the maps, the JSON and docs/levels.md telling the same story.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Tools/LevelAscii.h"
#include "Tools/LevelCurve.h"
#include "Tools/LevelFile.h"
#include "Tools/LevelPlan.h"
#include "Tools/LevelVerifier.h"

namespace Strongbox::Testing {
namespace {

namespace fs = std::filesystem;

const fs::path Root = STRONGBOX_SOURCE_DIR;

std::vector<fs::path> ShippedFiles() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(Root / "Assets" / "Levels"))
        if (entry.path().extension() == ".json" && LevelFile::NumberOf(entry.path().string()) > 0) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<LevelDesign> ShippedLevels() {
    std::vector<LevelDesign> levels;
    for (const fs::path& path : ShippedFiles()) {
        std::string error;
        auto level = LevelFile::Read(path.string(), &error);
        EXPECT_TRUE(level) << path << ": " << error;
        if (level) levels.push_back(*level);
    }
    return levels;
}

TEST(ShippedLevels, EveryLevelIsWinnableAndItsRecordsHold) {
    const std::vector<fs::path> files = ShippedFiles();
    ASSERT_EQ(int(files.size()), LevelCurve::LevelCount());
    std::vector<LevelCurvePoint> curve;
    for (const fs::path& path : files) {
        std::string error;
        const auto level = LevelFile::Read(path.string(), &error);
        ASSERT_TRUE(level) << path << ": " << error;
        const int number = LevelFile::NumberOf(path.string());
        const LevelVerdict verdict = LevelVerifier::Verify(*level, number);
        for (const std::string& fault : verdict.faults) ADD_FAILURE() << path.filename() << ": " << fault;
        curve.push_back({number, verdict.score.difficulty.lossRate, !level->tutorial.empty()});
    }
    for (const std::string& fault : LevelCurve::Check(curve)) ADD_FAILURE() << "curve: " << fault;
}

TEST(ShippedLevels, EachLevelFileMatchesItsMap) {
    for (const fs::path& path : ShippedFiles()) {
        const fs::path source = Root / "Tools" / "levels-src" / (path.stem().string() + ".txt");
        std::string error;
        const auto map = LevelAscii::Read(source.string(), &error);
        ASSERT_TRUE(map) << source << ": " << error;
        auto level = LevelFile::Read(path.string(), &error);
        ASSERT_TRUE(level) << error;
        EXPECT_EQ(map->tutorial, !level->tutorial.empty()) << path.filename();
        level->tutorial.clear();  // the map says "tutorial: yes"; the file names the cells
        EXPECT_EQ(LevelAscii::Format(map->level), LevelAscii::Format(*level)) << path.filename() << ": run `strongbox levels build`";
    }
}

TEST(ShippedLevels, DocsShowTheCurrentTables) {
    std::ifstream in(Root / "docs" / "levels.md");
    std::stringstream text;
    text << in.rdbuf();
    const std::string generated = LevelPlan::DocsTables(ShippedLevels());
    EXPECT_NE(text.str().find(generated), std::string::npos)
        << "docs/levels.md is out of date: run `strongbox levels docs --write docs/levels.md`";
}

}  // namespace
}  // namespace Strongbox::Testing
