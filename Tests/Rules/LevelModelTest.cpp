// The rules model of the level tools: start-up test, flood, goals, merges, the stuck row.
#include <gtest/gtest.h>

#include "Tests/Tools/LevelTestBoards.h"
#include "Tools/LevelFile.h"
#include "Tools/LevelScorer.h"

namespace Strongbox::Testing {
namespace {

std::string Map(const std::string& goals, int slots, const std::string& map) {
    return "goals: " + goals + "\nslots: " + std::to_string(slots) + "\nleft: 0\nmap:\n" + map;
}

TEST(LevelModel, KeyStartsPassiveWhenFarthestCellAheadBlocks) {
    struct Case {
        const char* column;  // front to back; the key tested stands on the last line
        bool free;
    };
    const Case cases[] = {
        {"5\n", true},           // front row
        {"1\n5\n", false},       // a key ahead
        {"_\n5\n", true},        // open floor ahead
        {"#\n5\n", false},       // an Empty cell without a key
        {"~\n5\n", true},        // Clear never blocks
        {"o\n5\n", true},        // nor does None
        {"_\n1\n5\n", true},     // the farthest cell decides, not the nearest
        {"1\n_\n5\n", false},
        {"~\n#\n5\n", true},
        {"1\n\n5\n", false},    // a missing cell changes nothing
        {"\n_\n5\n", true},     // nothing beyond the last cell
    };
    for (const Case& c : cases) {
        const LevelModel model(Board(Map("1 2", 5, c.column)));
        int lines = 0;
        for (const char* p = c.column; *p; ++p) lines += *p == '\n';
        int z = FrontRow - (lines - 1);
        const int key = KeyAt(model, 0, z);
        EXPECT_EQ(IsActive(model.Start(), key), c.free) << c.column;
    }
}

TEST(LevelModel, FloodActivatesEveryKeyBorderingTheOpenedFloor) {
    // A corridor of floor along row 14: tapping the key at its mouth opens it, and every key
    // that borders the corridor anywhere becomes tappable, also the far ones.
    const LevelModel model(Board(Map("1 2", 5,
                                     "11111\n"
                                     "44444\n"
                                     "2____\n"
                                     "33333\n")));
    LevelState state = model.Start();
    const int farBack = KeyAt(model, 4, 13);
    const int mouth = KeyAt(model, 0, 14);
    EXPECT_FALSE(IsActive(state, farBack));
    EXPECT_FALSE(IsActive(state, mouth));

    state = model.After(state, KeyAt(model, 0, 16));  // a 1: to the first goal
    EXPECT_TRUE(IsActive(state, KeyAt(model, 0, 15)));
    EXPECT_TRUE(IsActive(state, KeyAt(model, 1, 16)));
    EXPECT_FALSE(IsActive(state, mouth));
    state = model.After(state, KeyAt(model, 0, 15));
    EXPECT_TRUE(IsActive(state, mouth));
    EXPECT_FALSE(IsActive(state, farBack));
    state = model.After(state, mouth);
    for (int x = 0; x < 5; ++x) {
        EXPECT_TRUE(IsActive(state, KeyAt(model, x, 13))) << x;
        EXPECT_TRUE(IsActive(state, KeyAt(model, x, 15))) << x;
    }
}

TEST(LevelModel, ClearNoneAndEmptyCellsKeepTheFloodOnItsSide) {
    for (const char wall : {'~', '_', '#'}) {
        std::string map = "11.X.11\n"
                          "2222222\n";
        map[3] = wall;
        const LevelModel model(Board(Map("1 2", 7, map)));
        LevelState state = model.Start();
        // Free the key at (1, 15) through its front neighbour, then tap it: the flood runs
        // along the floor to the wall and stops there.
        state = model.After(state, KeyAt(model, 1, 16));
        state = model.After(state, KeyAt(model, 1, 15));
        EXPECT_TRUE(IsActive(state, KeyAt(model, 0, 15))) << wall;
        EXPECT_FALSE(IsActive(state, KeyAt(model, 5, 15))) << wall;
        EXPECT_FALSE(IsActive(state, KeyAt(model, 6, 15))) << wall;
    }
}

// The flood works on the floor as one set of bits when the floor's box is small, cell by cell
// when it is not. A bare floor cell far off in a back corner (an island of its own, no key)
// stretches the box past what one set holds without changing the play: both must play every
// order alike.
TEST(LevelModel, AFloorTooLargeForOneSetOfBitsPlaysAlike) {
    std::vector<LevelDesign> boards;
    std::string error;
    const auto shipped = LevelFile::Read(std::string(STRONGBOX_SOURCE_DIR) + "/Assets/Levels/level_150.json", &error);
    ASSERT_TRUE(shipped) << error;
    boards.push_back(*shipped);
    boards.push_back(Board(Map("1 2", 5,
                               "11111\n"
                               "44444\n"
                               "2____\n"
                               "33333\n")));
    for (const LevelDesign& board : boards) {
        LevelDesign stretched = board;
        ASSERT_EQ(stretched.CellAt(13, 0), nullptr);
        stretched.cells.push_back({13, 0, GridStates::Key, std::nullopt});
        const LevelModel packed(board), wide(stretched);
        for (uint64_t seed = 1; seed <= 40; ++seed) {
            LevelState a = packed.Start(), b = wide.Start();
            ASSERT_EQ(a, b);
            for (int key : LevelScorer::RandomOrder(packed, seed)) {
                a = packed.After(a, key), b = wide.After(b, key);
                ASSERT_EQ(a, b) << board.name << ", seed " << seed;
                ASSERT_EQ(a.outcome, b.outcome);
            }
        }
    }
}

TEST(LevelModel, MergeOfThreeFeedsTheGoalOfTheNextValue) {
    const LevelModel model(Board(Map("3 5", 5, "222\n")));
    LevelState state = model.Start();
    LevelMove move;
    state = model.After(state, 0);
    state = model.After(state, 1);
    EXPECT_EQ(state.RowCount(2), 2);
    state = model.After(state, 2, &move);
    EXPECT_EQ(move.merges, 1);
    EXPECT_TRUE(move.mergeToGoal);
    EXPECT_EQ(state.RowSize(), 0);
    EXPECT_EQ(state.goalsClaimed, 0b01);
}

TEST(LevelModel, ChainOfMergesStopsAtTheFirstGoalThatTakesTheKey) {
    // Row 3, 3 and three 2s: the 2s make a 3, the three 3s make the 4 that the goal takes.
    const LevelModel model(Board(Map("4 6", 6, "33222\n")));
    LevelState state = model.Start();
    LevelMove move;
    for (int key = 0; key < 5; ++key) state = model.After(state, key, &move);
    EXPECT_EQ(move.merges, 2);
    EXPECT_TRUE(move.mergeToGoal);
    EXPECT_EQ(state.goalsClaimed, 0b01);
    EXPECT_EQ(state.RowSize(), 0);
}

TEST(LevelModel, TappedKeyOfAGoalValueGoesToTheFirstOpenGoalOfThatValue) {
    const LevelModel model(Board(Map("3 3 4", 5, "333\n")));
    LevelState state = model.Start();
    state = model.After(state, 0);
    EXPECT_EQ(state.goalsClaimed, 0b001);
    state = model.After(state, 1);
    EXPECT_EQ(state.goalsClaimed, 0b011);
    state = model.After(state, 2);  // no open goal asks for 3 any more: into the row
    EXPECT_EQ(state.RowCount(3), 1);
}

TEST(LevelModel, FullRowWithoutThreeOfAValueLoses) {
    const LevelModel model(Board(Map("5 6", 3, "1122\n")));
    LevelState state = model.Start();
    state = model.After(state, 0);
    state = model.After(state, 1);
    EXPECT_EQ(state.outcome, LevelOutcome::Playing);
    state = model.After(state, 2);
    EXPECT_EQ(state.outcome, LevelOutcome::StuckRow);
    EXPECT_TRUE(model.TappableKeys(state).empty());
}

TEST(LevelModel, FullRowThatMergesPlaysOn) {
    const LevelModel model(Board(Map("5 6", 3, "1112\n")));
    LevelState state = model.Start();
    for (int key = 0; key < 3; ++key) state = model.After(state, key);
    EXPECT_EQ(state.outcome, LevelOutcome::Playing);
    EXPECT_EQ(state.RowCount(2), 1);
}

TEST(LevelModel, KeysOfTheLastValueDoNotMerge) {
    const LevelModel model(Board(Map("8 9", 5, "XXX\n")));
    LevelState state = model.Start();
    for (int key = 0; key < 3; ++key) state = model.After(state, key);
    EXPECT_EQ(state.RowCount(MaxKeyValue), 3);
    EXPECT_EQ(state.outcome, LevelOutcome::NoMoves);
}

TEST(LevelModel, SettleTimeFollowsTheWalkAndTheMerges) {
    // A key in the front row walks its own cell; the third 2 merges into the goal's 3.
    const LevelModel model(Board(Map("3 5", 5, "222\n")));
    LevelState state = model.Start();
    LevelMove move;
    state = model.After(state, 0, &move);
    EXPECT_EQ(move.walkCells, 1);
    EXPECT_NEAR(LevelModel::SettleSeconds(move), 0.1 + 0.075 + 0.5, 1e-9);
    state = model.After(state, 1);
    state = model.After(state, 2, &move);
    EXPECT_GT(LevelModel::SettleSeconds(move), 0.675 + 1.1 + 0.31);

    // A key behind an open column walks to the front row.
    const LevelModel deep(Board(Map("3 5", 5, "_\n_\n2\n")));
    deep.After(deep.Start(), 0, &move);
    EXPECT_EQ(move.walkCells, 2);
}

}  // namespace
}  // namespace Strongbox::Testing
