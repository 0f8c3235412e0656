// A level must play as it reads: a key is free exactly when a player can see that it can leave.
#include <gtest/gtest.h>

#include "Tests/Tools/LevelTestBoards.h"
#include "Tools/LevelCampaign.h"
#include "Tools/LevelGenerator.h"
#include "Tools/LevelLegibility.h"

namespace Strongbox::Testing {
namespace {

// Runs the legibility check on three kinds of board and compares what a player can see with what
// the model lets them tap. Small drawn maps pin the wording of each fault, generated boards set
// the quick check against the search of every board, and campaign and daily boards must come out
// without a fault. In each test a design becomes a LevelModel, and LevelLegibility reads that
// model and returns a report whose fault, if there is one, needs the same model to turn into text.
std::string Map(const std::string& goals, int slots, const std::string& map) {
    return "goals: " + goals + "\nslots: " + std::to_string(slots) + "\nleft: 0\nmap:\n" + map;
}

TEST(LevelLegibility, NamesTheKeyTheTapsAndWhyThePictureBreaks) {
    struct Case {
        const char* what;
        const char* goals;
        const char* map;  // front row first
        const char* fault;  // what the report says, or "" when the level reads as it plays
    };
    // The first map row is z 16 and each row after it is one less, so in "_\n1\n5\n" the 1 stands
    // at (0, 15) and the 5 at (0, 14), as the expected text says.
    const Case cases[] = {
        {"a full board", "1 2", "12\n21\n", ""},
        {"a key beside an open lane starts blocked", "1 2", "1_1\n2_2\n333\n",
         "the 2 at (0, 15) looks free but stays blocked at the start: a lane of open floor joins it to the front row, but the "
         "start-up test finds the farthest cell ahead, (0, 16), blocking"},
        {"the farthest cell decides, though a key stands nearer", "1 5", "_\n1\n5\n",
         "the 5 at (0, 14) looks blocked but may be tapped at the start: the 1 at (0, 15) stands ahead"},
        {"the flood stops at glass, the column is open", "2 3", "3\n~\n2\n",
         "the 2 at (0, 14) looks free but stays blocked after the taps 0,16: nothing that blocks stands ahead in its column, "
         "but no tap's flood has reached it (a flood stops at glass and gaps)"},
        {"a flood behind glass wakes a key with a key ahead", "1 2", "~1\n23\n",
         "the 3 at (1, 15) looks blocked but may be tapped after the taps 0,15: the 1 at (1, 16) stands ahead in its column and "
         "no lane of open floor joins it to the front row, but a tap's flood woke it"},
        {"glass with nothing behind it", "1 2", "1~2\n3_3\n", ""},
        {"an Empty wall keeps waiting until a lane comes round", "1 3", "122\n#_2\n222\n", ""},
    };
    for (const Case& c : cases) {
        const LevelModel model(Board(Map(c.goals, 5, c.map)));
        const LegibilityReport report = LevelLegibility(model).Check();
        EXPECT_TRUE(report.complete) << c.what;
        const std::string text = report.fault ? report.fault->Text(model) : "";
        // The empty case needs its own branch: a prefix of length 0 equals "" for every report, so
        // the prefix comparison below would pass even when a fault was found.
        if (std::string(c.fault).empty())
            EXPECT_EQ(text, "") << c.what;
        else
            EXPECT_EQ(text.substr(0, std::string(c.fault).size()), c.fault) << c.what << "\n" << text;
    }
}

// Without a key behind glass or a gap the start decides: the search over every board agrees.
TEST(LevelLegibility, BoardsWithoutSeeThroughKeysAreProvenByTheirStart) {
    int proven = 0, broken = 0;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        LevelRecipe recipe;
        recipe.goals = {2, 3};
        recipe.width = 4;
        // The two remainders run through all 12 pairs in every 12 seeds; seed 7, for example,
        // gives empty 1 and floor 3.
        recipe.empty = int(seed % 3);
        recipe.floor = int(seed % 4);
        const LevelDesign level = LevelGenerator::Build(recipe, seed);
        if (!level.Problems().empty()) continue;
        const LevelModel model(level);
        const LevelLegibility legibility(model);
        // The start settles the matter only when no key is seen through a gap, so other boards
        // would not test this claim.
        if (legibility.SeesThroughGaps()) continue;
        const LegibilityReport quick = legibility.Check(), full = legibility.CheckEveryBoard();
        // An unfinished search proves nothing about the quick answer, so the test stops here.
        ASSERT_TRUE(full.complete);
        EXPECT_FALSE(quick.searched);
        EXPECT_EQ(quick.Ok(), full.Ok()) << "seed " << seed << (full.fault ? full.fault->Text(model) : "");
        (full.Ok() ? proven : broken) += 1;
    }
    // Both counts must be above zero, or the test could pass with every seed skipped or with
    // boards of one kind only.
    EXPECT_GT(proven, 0);
    EXPECT_GT(broken, 0);
}

TEST(LevelLegibility, CampaignBoardsReadAsTheyPlay) {
    for (int level : {40, 79, 94, 109, 124, 139, 150}) {
        for (uint64_t seed = 0; seed < 4; ++seed) {
            const LevelDesign board = LevelCampaign::Build(LevelCampaign::RecipeOf(level, seed), seed);
            const LevelModel model(board);
            const LevelLegibility legibility(model);
            EXPECT_FALSE(legibility.SeesThroughGaps()) << "level " << level << " seed " << seed;
            const LegibilityReport report = legibility.Check();
            EXPECT_TRUE(report.Ok()) << "level " << level << " seed " << seed << ": " << (report.fault ? report.fault->Text(model) : "");
        }
    }
    for (int64_t day : {20'454, 20'500}) {
        const auto daily = LevelCampaign::Daily(day);
        // Daily may return nothing, so this must hold before the dereference below.
        ASSERT_TRUE(daily);
        const LevelModel model(*daily);
        EXPECT_TRUE(LevelLegibility(model).Check().Ok()) << "day " << day;
    }
}

}  // namespace
}  // namespace Strongbox::Testing
