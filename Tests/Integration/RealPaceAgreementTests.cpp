// The same taps at any pace lead to the same place: wherever the game accepts every tap, a
// recorded solution wins and hasty play ends like settled play.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "Scenes/Simulate.h"
#include "Tests/Support/LevelRun.h"
#include "Tests/Support/PaceLevels.h"

using Strongbox::SimulateLevel;
using Strongbox::SimulateResult;
using TestLevels::BoardKeys;
using TestLevels::EveryLockClaimed;
using TestLevels::LevelRun;
using TestLevels::RandomLevel;
using TestLevels::ShippedLevels;
using TestLevels::SoakScale;

namespace {

constexpr int Shards = 4;

class RealPaceAgreement : public testing::TestWithParam<int> {};

// Level 44 used to lose its solution tapped 1.35 to 1.80 s apart, with all ten taps accepted.
TEST_P(RealPaceAgreement, RecordedSolutionsWinAtEveryGapAtWhichEveryTapIsTaken) {
    const std::vector<LevelData> levels = ShippedLevels();
    ASSERT_FALSE(levels.empty());
    const double step = 0.05 / SoakScale();
    int allTaken = 0;
    for (size_t i = GetParam(); i < levels.size(); i += Shards) {
        const LevelData& level = levels[i];
        if (level.solution.empty()) continue;
        for (double gap = 0.5; gap < 2.0 + 1e-9; gap += step) {
            const SimulateResult r = SimulateLevel(level, level.solution, gap);
            if (r.accepted != static_cast<int>(level.solution.size())) continue;
            ++allTaken;
            EXPECT_EQ(r.outcome, SimulateResult::Outcome::Won) << "level " << i + 1 << " at a gap of " << gap << " s: "
                                                               << r.ToJson();
        }
    }
    EXPECT_GT(allTaken, 0);
}

std::vector<int> RowOf(const SimulateResult& r) {
    std::vector<int> row;
    for (const auto& v : r.row) row.push_back(v.value_or(-1));
    return row;
}

struct SettledPlay {
    std::vector<GridPosition> taps;
    UIManager::Result result = UIManager::Result::None;
    std::vector<int> row;
};

// Random free keys, each tapped once the previous move has long settled.
SettledPlay PlaySettled(const LevelData& level, std::mt19937& random) {
    constexpr double Settle = 6.0;  // a walk, a chain of merges and a lock's hand-off
    SettledPlay play;
    LevelRun run(level);
    run.RunUntil(Strongbox::FirstTapAt);
    while (run.Status().result == UIManager::Result::None && !EveryLockClaimed(run)) {
        const std::vector<GridPosition> keys = BoardKeys(run, level, true);
        if (keys.empty()) break;
        const GridPosition p = keys[random() % keys.size()];
        run.Tap(p.x, p.z);
        if (run.KeyAt(p.x, p.z)) break;  // refused: the row is full, the level is over
        play.taps.push_back(p);
        run.RunFor(Settle);
    }
    run.RunFor(Settle);
    play.result = run.Status().result;
    play.row = run.Row();
    return play;
}

TEST_P(RealPaceAgreement, HastyPlayEndsLikeSettledPlayWhereEveryTapIsTaken) {
    std::mt19937 random(9001u + static_cast<unsigned>(GetParam()));
    std::uniform_real_distribution<double> fast(0.05, 1.2);
    int compared = 0;
    for (int i = 0; i < 150 * SoakScale(); ++i) {
        const LevelData level = RandomLevel(random);
        const SettledPlay settled = PlaySettled(level, random);
        if (settled.taps.empty()) continue;
        const auto expected = settled.result == UIManager::Result::Won    ? SimulateResult::Outcome::Won
                              : settled.result == UIManager::Result::Lost ? SimulateResult::Outcome::Lost
                                                                          : SimulateResult::Outcome::Undecided;
        std::string taps;
        for (GridPosition p : settled.taps) taps += fmt::format("{}{},{}", taps.empty() ? "" : ";", p.x, p.z);
        for (int pace = 0; pace < 3; ++pace) {
            const double gap = fast(random);
            const SimulateResult r = SimulateLevel(level, settled.taps, gap);
            if (r.accepted != static_cast<int>(settled.taps.size())) continue;
            ++compared;
            EXPECT_EQ(r.outcome, expected) << "--taps \"" << taps << "\" --tap-gap " << gap << "\n" << LevelDataToText(level);
            EXPECT_EQ(RowOf(r), settled.row) << "--taps \"" << taps << "\" --tap-gap " << gap << "\n" << LevelDataToText(level);
        }
    }
    EXPECT_GT(compared, 0);
}

INSTANTIATE_TEST_SUITE_P(Shard, RealPaceAgreement, testing::Range(0, Shards));

}  // namespace
