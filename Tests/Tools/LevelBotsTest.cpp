// The bots that grade the large boards, and the proof of a large board by its recorded solution.
#include <gtest/gtest.h>

#include "Tests/Tools/LevelTestBoards.h"
#include "Tools/LevelBots.h"
#include "Tools/LevelFile.h"
#include "Tools/LevelScorer.h"
#include "Tools/LevelVerifier.h"

namespace Strongbox::Testing {
namespace {

constexpr LevelBot AllBots[] = {LevelBot::Greedy, LevelBot::Cautious, LevelBot::LookAhead};

LevelDesign Shipped(int number) {
    std::string error;
    auto level = LevelFile::Read(std::string(STRONGBOX_SOURCE_DIR) + "/Assets/Levels/" + LevelFile::NameFor(number) + ".json", &error);
    EXPECT_TRUE(level) << error;
    return level ? *level : LevelDesign{};
}

TEST(LevelBots, EveryBotWinsABoardWithRoomForEverything) {
    const LevelModel model(Board("goals: 1 2\nslots: 7\nmap:\n000111\n"));
    for (LevelBot bot : AllBots) EXPECT_EQ(LevelBots::Score(model, bot, 10).wins, 10) << LevelBots::Name(bot);
}

TEST(LevelBots, GamesRepeatWithTheirSeedAndEveryTapIsLegal) {
    const LevelModel model(Shipped(120));
    for (LevelBot bot : AllBots) {
        std::vector<int> first, again;
        const LevelOutcome outcome = LevelBots::Play(model, bot, 5, &first);
        EXPECT_EQ(LevelBots::Play(model, bot, 5, &again), outcome);
        EXPECT_EQ(again, first) << LevelBots::Name(bot);
        EXPECT_EQ(LevelSolver(model).Replay(first), outcome) << LevelBots::Name(bot);
    }
}

// Looking two taps ahead pays on the large boards: over the late stages the look-ahead bot wins
// far more often than the greedy one, which they defeat.
TEST(LevelBots, LookingAheadBeatsGreedOnTheLargeBoards) {
    int greedy = 0, lookAhead = 0;
    for (int number = 109; number <= 150; number += 6) {
        const LevelModel model(Shipped(number));
        greedy += LevelBots::Score(model, LevelBot::Greedy, 8).wins;
        lookAhead += LevelBots::Score(model, LevelBot::LookAhead, 8).wins;
    }
    EXPECT_LE(greedy, 4);
    EXPECT_GT(lookAhead, 3 * std::max(greedy, 4));
}

// A board beyond the whole search is proven by replaying its recorded solution: a solution that
// no longer wins fails verify, and the record says how it was proven.
TEST(LevelVerifier, ALargeBoardIsProvenByItsRecordedSolution) {
    const LevelDesign level = Shipped(150);
    ASSERT_FALSE(LevelScorer::Exhaustive(level));
    ASSERT_TRUE(level.difficulty);
    EXPECT_FALSE(level.difficulty->exhaustive);
    EXPECT_TRUE(LevelVerifier::Verify(level, 150).Ok());

    LevelDesign cut = level;
    cut.solution.pop_back();
    const LevelVerdict verdict = LevelVerifier::Verify(cut, 150);
    EXPECT_FALSE(verdict.Ok());
}

}  // namespace
}  // namespace Strongbox::Testing
