// The player model: how a first-time player fares, the figure the campaign is shaped by.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Tests/Tools/LevelTestBoards.h"
#include "Tools/LevelCurve.h"
#include "Tools/LevelFile.h"
#include "Tools/LevelPlayer.h"

namespace Strongbox::Testing {
namespace {

namespace fs = std::filesystem;

LevelDesign Shipped(int number) {
    std::string error;
    const auto level = LevelFile::Read((fs::path(STRONGBOX_SOURCE_DIR) / "Assets" / "Levels" / (LevelFile::NameFor(number) + ".json")).string(), &error);
    EXPECT_TRUE(level) << error;
    return level.value_or(LevelDesign{});
}

TEST(LevelPlayer, TakesTheLockInViewAndNeverTapsIntoARowItSeesFill) {
    struct Case {
        const char* what;
        const char* level;
        int x, z;      // the tap expected
        bool always;   // every time, or never (x, z) when false
    };
    const Case cases[] = {
        {"a key for an open lock", "goals: 1 3\nslots: 5\nleft: 0\nmap:\n22154\n", 2, 16, true},
        {"the row's last slot with a key that cannot merge", "goals: 3 6\nslots: 3\nleft: 0\nmap:\n22245\n", 3, 16, false},
    };
    for (const Case& c : cases) {
        const LevelModel model(Board(c.level));
        LevelState state = model.Start();
        if (!c.always) state = model.After(model.After(state, KeyAt(model, 0, 16)), KeyAt(model, 1, 16));  // 2 2: one slot left
        for (uint64_t seed = 1; seed <= 30; ++seed) {
            LevelRandom random(seed);
            const int key = LevelPlayer::Choose(model, state, PlayerNoise{}, random);
            EXPECT_EQ(key == model.KeyAt(c.x, c.z), c.always) << c.what << ", seed " << seed;
        }
    }
}

// The noise is set by the first stage: a new player wins its levels nine times in ten.
TEST(LevelPlayer, WinsTheFirstStageAtTheFirstTryNineTimesInTen) {
    const LevelStage& first = LevelCurve::Stages().front();
    for (int n = first.firstLevel; n <= first.lastLevel; ++n)
        EXPECT_GE(LevelPlayer::FirstTryWinRate(LevelModel(Shipped(n))), LevelCurve::FirstStageFirstTryWin) << "level " << n;
}

// The CSV behind the docs' plot says what the levels record (verify plays the records again).
TEST(LevelPlayer, TheCurvesCsvIsTheShippedLevelsRecords) {
    std::ifstream in(fs::path(STRONGBOX_SOURCE_DIR) / "docs" / "levels-curve.csv");
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "level,stage,first_try_win,random_loss");
    int rows = 0;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string number, stage, win, loss;
        std::getline(fields, number, ','), std::getline(fields, stage, ','), std::getline(fields, win, ','), std::getline(fields, loss, ',');
        const LevelDesign level = Shipped(std::stoi(number));
        const LevelDifficulty d = level.difficulty.value_or(LevelDifficulty{});
        EXPECT_NEAR(std::stod(win), 1.0 - d.FirstTryLoss(), 0.0005) << "level " << number << ": run `strongbox levels curve`";
        EXPECT_NEAR(std::stod(loss), d.lossRate, 0.00005) << "level " << number;
        EXPECT_EQ(stage, level.stage) << "level " << number;
        ++rows;
    }
    EXPECT_EQ(rows, LevelCurve::LevelCount());
}

}  // namespace
}  // namespace Strongbox::Testing
