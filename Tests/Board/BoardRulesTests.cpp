// The start-up test, the reachability colouring and the reward of the board registry.
#include <gtest/gtest.h>

#include "Engine/Log/Log.h"
#include "Tests/Support/LevelRun.h"

using TestLevels::LevelRun;
using TestLevels::TextLevel;

namespace {

// The expected `free` is checked twice: as the answer of LastKey soon after the start, and as the
// cell's clickActive once the start-up test has run.
struct StartCase {
    const char* name;
    std::vector<std::string> column;  // from the front row down; the key is the '0'
    bool free;
};

// Turns the text index into a board row. Index 0 is the front row, z = 16, and rows count down
// from there, so a '0' at index 2 gives 14. Returns -1 if the column has no '0'.
int KeyRow(const std::vector<std::string>& column) {
    for (size_t r = 0; r < column.size(); ++r)
        if (column[r] == "0") return LevelData::LastPlayedRow - static_cast<int>(r);
    return -1;
}

}  // namespace

// The farthest existing cell ahead in the column decides; missing cells change nothing.
TEST(BoardStartUp, FarthestCellAheadDecidesWhetherAKeyStartsFree) {
    // In {"_", "1", "0"} the key stands at z = 14. The '1' at 15 is passed over because the
    // farthest cell, 16, is open floor, so the key starts free. With {"1", "_", "0"} the farthest
    // cell holds a key, and the open floor between does not help.
    const StartCase cases[] = {
        {"front row", {"0"}, true},
        {"no cell ahead", {".", "0"}, true},
        {"farthest free behind a key", {"_", "1", "0"}, true},
        {"farthest holds a key", {"1", "_", "0"}, false},
        {"farthest is a bare Empty", {"#", "_", "0"}, false},
        {"missing cell before a key", {"1", ".", "0"}, false},
        {"missing cell before free floor", {"_", ".", "0"}, true},
        {"Clear ahead", {"~", "0"}, true},
        {"None ahead", {"o", "0"}, true},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRun run(TextLevel(c.column, 3, {5}, 1));
        const int z = KeyRow(c.column);
        // Cells register 10 ms after the start, so at 0.02 s LastKey can look along the column,
        // well before the keys decide at 0.2 s.
        run.RunUntil(0.02);
        EXPECT_EQ(GridManager::Instance->LastKey(run.Cell(0, z)), c.free);

        // 0.2 s after the start a blocked key has sunk and its cell refuses taps.
        run.RunUntil(0.2 + 0.1 + LevelRun::Step);
        EXPECT_EQ(run.Cell(0, z)->clickActive, c.free);
        EXPECT_NEAR(run.KeyAt(0, z)->GetTransform().Position().y, c.free ? 0.0f : -0.25f, 1e-4);
    }
}

TEST(BoardStartUp, KeysDecideOnlyAtPointTwoSeconds) {
    LevelRun run(TextLevel({"1", "0"}, 3, {5}, 1));
    // Two frames before 0.2 s the blocked key still accepts taps; one frame after it, it no longer
    // does.
    run.RunUntil(0.2 - 2 * LevelRun::Step);
    EXPECT_TRUE(run.Cell(0, 15)->clickActive);
    run.RunUntil(0.2 + LevelRun::Step);
    EXPECT_FALSE(run.Cell(0, 15)->clickActive);
}

namespace {

// `activated` is laid out like `board`, with text row r at z = 16 - r, so the two can be compared
// position by position.
struct FloodCase {
    const char* name;
    std::vector<std::string> board;
    GridPosition tapped;
    std::vector<std::string> activated;  // '*' where a key is activated by the flood
};

}  // namespace

// Every key next to the floor opened around the tapped cell is activated, and no other.
TEST(BoardFlood, ActivatesExactlyTheKeysBorderingTheOpenFloor) {
    // The flood spreads to the four side neighbours and not diagonally: around the tap at (2, 14)
    // the corner keys stay off. In the corridor it runs over the floor from x = 1 to 4 and reaches
    // the keys at (2, 16) and (4, 16), while the '#' at x = 5 shields the key behind it. The
    // tapped key itself is marked too.
    const FloodCase cases[] = {
        {"four neighbours hold keys",
         {".....", ".111.", ".101.", ".111."},
         {2, 14},
         {".....", "..*..", ".***.", "..*.."}},
        {"a long corridor reaches far keys",
         {"..1.2..", "0____#3", "3.....4"},
         {0, 15},
         {"..*.*..", "*......", "*......"}},
        {"Clear, None and Empty cells keep the flood on its side",
         {"0_~_1", "0_o_1", "0_#_1"},
         {0, 16},
         {"*....", "*....", "*...."}},
    };
    for (const FloodCase& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRun run(TextLevel(c.board, 3, {9}, 8));
        // The start-up decision at 0.2 s has to be over first. Then the cells are switched off, so
        // one found active afterwards was activated by the flood.
        run.RunUntil(0.25);
        for (const LevelCell& cell : TextLevel(c.board, 3, {9}, 8).cells) run.Cell(cell.x, cell.z)->clickActive = false;

        GridManager::Instance->ChangeKeyMaterial(run.Cell(c.tapped.x, c.tapped.z));

        for (size_t r = 0; r < c.activated.size(); ++r)
            for (size_t x = 0; x < c.activated[r].size(); ++x) {
                const int z = LevelData::LastPlayedRow - static_cast<int>(r);
                Grid* cell = run.Cell(static_cast<int>(x), z);
                // Missing cells and cells without a key are passed over, because '.' in the
                // expected rows stands for them as well as for keys left alone.
                if (!cell || !cell->triggerKey) continue;
                EXPECT_EQ(cell->clickActive, c.activated[r][x] == '*') << "cell " << x << "," << z;
            }
    }
}

TEST(BoardFlood, ActivatedKeyRisesAndIsActivatedOnlyOnce) {
    LevelRun run(TextLevel({"1_", "00"}, 3, {9}, 2));  // (0,15) is blocked by the key ahead of it
    run.RunUntil(0.35);
    Key* blocked = run.KeyAt(0, 15);
    ASSERT_FALSE(run.Cell(0, 15)->clickActive);

    // The key at (0, 15) is a side neighbour of the tapped cell (1, 15), so the flood reaches it
    // directly.
    GridManager::Instance->ChangeKeyMaterial(run.Cell(1, 15));
    EXPECT_TRUE(run.Cell(0, 15)->clickActive);
    // The rise takes 0.1 s, and one more frame lets it finish.
    run.RunFor(0.1 + LevelRun::Step);
    EXPECT_NEAR(blocked->GetTransform().Position().y, 0.0f, 1e-4);

    // A second colouring leaves it alone, even after something switched the cell off again.
    run.Cell(0, 15)->clickActive = false;
    GridManager::Instance->ChangeKeyMaterial(run.Cell(1, 15));
    EXPECT_FALSE(run.Cell(0, 15)->clickActive);
}

TEST(BoardFlood, NeverEntersRowsBeyondTheFrontRow) {
    LevelData level = TextLevel({"0"}, 3, {9}, 1);
    level.rows = 18;
    // Row 17 lies just past the front row, directly next to the tapped cell (0, 16), so the row
    // limit alone keeps the flood out.
    level.cells.push_back({0, 17, GridStates::Key, 1});
    LevelRun run(level);
    run.RunUntil(0.25);
    run.Cell(0, 17)->clickActive = false;
    GridManager::Instance->ChangeKeyMaterial(run.Cell(0, 16));
    EXPECT_FALSE(run.Cell(0, 17)->clickActive);
}

TEST(BoardRegistry, RewardIsTheSumOfTheGoalValues) {
    {
        // The block ends this run before the next begins, since both are read through the one
        // GridManager::Instance.
        LevelRun run(TextLevel({"0"}, 3, {3, 5, 8}));
        EXPECT_EQ(GridManager::Instance->GetReward(), 16);
    }
    LevelRun run(TextLevel({"0"}, 3, {}));
    EXPECT_EQ(GridManager::Instance->GetReward(), 0);
}

TEST(BoardRegistry, CellsRegisterAfterTenMillisecondsAndOutsideCellsAreRefused) {
    Engine::Log::Capture log;
    LevelData level = TextLevel({"0_"}, 3, {9}, 2);
    level.cells.push_back({5, 16, GridStates::Key, std::nullopt});  // beyond the two columns
    LevelRun run(level);
    // Right after construction the registry is still empty; cells appear in it once 10 ms have
    // passed.
    EXPECT_EQ(GridManager::Instance->At(0, 16), nullptr);
    run.RunUntil(0.01);
    EXPECT_NE(GridManager::Instance->At(0, 16), nullptr);
    EXPECT_NE(GridManager::Instance->At(1, 16), nullptr);
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "outside"));
}
