// The daily puzzle: every date of a year gives a board that is proven winnable (its recorded
// solution wins in the rules model), that the game's reader takes, and that is the same each time.
#include <gtest/gtest.h>

#include "Tools/LevelCampaign.h"
#include "Tools/LevelFile.h"
#include "Tools/LevelModel.h"
#include "Tools/LevelScorer.h"
#include "Tools/LevelSolver.h"

namespace Strongbox::Testing {
namespace {

constexpr int64_t FirstDay = 20'454;  // 2026-01-01

TEST(DailyPuzzle, EveryDateOfAYearGivesAProvenLevelTheGameReads) {
    for (int64_t day = FirstDay; day < FirstDay + 365; ++day) {
        const auto level = LevelCampaign::Daily(day);
        ASSERT_TRUE(level) << "day " << day;
        const LevelModel model(*level);
        const auto keys = LevelScorer::KeysOf(model, level->solution);
        ASSERT_TRUE(keys) << "day " << day;
        EXPECT_EQ(LevelSolver(model).Replay(*keys), LevelOutcome::Won) << "day " << day;
        std::string error;
        EXPECT_TRUE(ParseLevelData(LevelFile::ToText(*level), "daily.json", &error)) << error;
        // Its own band, and a decision or two on the way.
        ASSERT_TRUE(level->difficulty);
        EXPECT_GE(level->difficulty->decisions, 2) << "day " << day;
    }
}

TEST(DailyPuzzle, TheSameDateGivesTheSameLevelAndOtherDatesOthers) {
    const std::string first = LevelFile::ToText(*LevelCampaign::Daily(FirstDay + 100));
    EXPECT_EQ(LevelFile::ToText(*LevelCampaign::Daily(FirstDay + 100)), first);
    EXPECT_NE(LevelFile::ToText(*LevelCampaign::Daily(FirstDay + 101)), first);
}

}  // namespace
}  // namespace Strongbox::Testing
