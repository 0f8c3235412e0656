// The route out of the board: the nearest reachable free front-row cell, found by A*.
#include <gtest/gtest.h>

#include "Tests/Support/LevelRun.h"

using TestLevels::LevelRun;
using TestLevels::TextLevel;

namespace {

struct RouteCase {
    const char* name;
    std::vector<std::string> board;
    GridPosition key;
    std::vector<GridPosition> route;  // exact route; empty when there is none
    GridPosition end{-1, -1};         // when only the end and the length are fixed
    size_t length = 0;
};

std::vector<GridPosition> Positions(const std::vector<Grid*>& cells) {
    std::vector<GridPosition> out;
    for (const Grid* g : cells) out.push_back({g->positionX, g->positionZ});
    return out;
}

}  // namespace

TEST(BoardRoute, HeadsForTheNearestReachableFreeFrontRowCell) {
    const RouteCase cases[] = {
        {"a key in the front row goes from its own cell", {"_0_"}, {1, 16}, {{1, 16}}},
        {"free cells ahead give the straight route", {"_", "_", "0"}, {0, 14}, {{0, 15}, {0, 16}}},
        {"own column blocked: the smaller neighbouring column wins",
         {"_1_", "___", "_0_"}, {1, 14}, {}, {0, 16}, 3},
        {"the nearest is walled off: a farther one is reached",
         {"_._", "#__", "0__"}, {0, 14}, {}, {2, 16}, 4},
        {"boxed in by keys", {"_1_", "101", "_1_"}, {1, 15}, {}},
        {"around a key in the front row",
         {"..1_", "..__", "..0_"}, {2, 14}, {{2, 15}, {3, 15}, {3, 16}}},
        {"no free front-row cell at all", {"11", "0_"}, {0, 15}, {}},
        // Two shortest walks each: the search looks ahead (z + 1) before right (x + 1), right
        // before left, and on a full tie keeps the cell that joined the open list first.
        {"ahead before right", {"#___", "#__#", "#_##", "#_0#"}, {2, 13},
         {{1, 13}, {1, 14}, {1, 15}, {1, 16}, {2, 16}}},
        {"right before left", {"#__#", "#___", "__#_", "#_0_"}, {2, 13},
         {{3, 13}, {3, 14}, {3, 15}, {2, 15}, {2, 16}}},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRun run(TextLevel(c.board, 3, {9}, 6));
        run.RunUntil(0.02);
        const std::vector<GridPosition> route = Positions(GridManager::Instance->FindPath(c.key));
        if (c.length == 0) {
            EXPECT_EQ(route, c.route);
        } else {
            ASSERT_EQ(route.size(), c.length);
            EXPECT_EQ(route.back(), c.end);
        }
    }
}

TEST(BoardRoute, SearchBetweenTwoCellsFindsAShortestWalkOrNone) {
    LevelRun run(TextLevel({"____", "_##_", "0___"}, 3, {9}, 4));
    run.RunUntil(0.02);
    auto route = GridManager::Instance->FindPath(GridPosition{0, 14}, GridPosition{3, 16});
    ASSERT_TRUE(route);
    EXPECT_EQ(route->size(), 5u);
    EXPECT_EQ(GridManager::GetDistance(run.Cell(0, 14), run.Cell(3, 16)), 14 * 2 + 10);

    EXPECT_FALSE(GridManager::Instance->FindPath(GridPosition{0, 14}, GridPosition{1, 15}));  // a wall
}
