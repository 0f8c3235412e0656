// The same taps at any pace lead to the same place: wherever the game accepts every tap, a
// recorded solution wins and hasty play ends like settled play, at any frame pace of a device
// (each replay at one of them in turn), with the rules of play holding after every frame.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "Scenes/Simulate.h"
#include "Tests/Support/FramePaces.h"
#include "Tests/Support/LevelRun.h"
#include "Tests/Support/PaceLevels.h"
#include "Tests/Support/PlayChecks.h"

using Strongbox::SimulateLevel;
using Strongbox::SimulateResult;
using TestLevels::BoardKeys;
using TestLevels::EveryLockClaimed;
using TestLevels::FramePace;
using TestLevels::FramePaces;
using TestLevels::LevelRun;
using TestLevels::PlayChecks;
using TestLevels::RandomLevel;
using TestLevels::ShippedLevels;
using TestLevels::SoakScale;

namespace {

constexpr int Shards = 4;
// A level shows its result within this long of its last tap: the walk, a chain of merges, the
// last flight and the safe's opening, each wait a little late under long frames. Replays run
// this long after their last tap.
constexpr double ResultBound = 12.0;

// One replay through `simulate` at a frame pace, the rules of play checked after every frame;
// `broken` gets the first rule broken.
SimulateResult Replay(const LevelData& level, const std::vector<GridPosition>& taps, double gap, const FramePace& pace,
                      std::string& broken) {
    std::optional<PlayChecks> checks;
    const SimulateResult r = SimulateLevel(level, taps, gap, ResultBound, pace.steps, [&] {
        if (!checks) checks.emplace();  // once the scene is built
        if (!broken.empty()) return;
        broken = checks->AfterFrame(Engine::App::Current().SceneTime());
        if (!broken.empty()) broken = fmt::format("{} at {:.3f} s", broken, Engine::App::Current().SceneTime());
    });
    return r;
}

class RealPaceAgreement : public testing::TestWithParam<int> {};

// Level 44 used to lose its solution tapped 1.35 to 1.80 s apart, with all ten taps accepted.
TEST_P(RealPaceAgreement, RecordedSolutionsWinAtEveryGapAtWhichEveryTapIsTaken) {
    const std::vector<LevelData> levels = ShippedLevels();
    ASSERT_FALSE(levels.empty());
    const std::vector<FramePace> paces = FramePaces(31u + static_cast<unsigned>(GetParam()));
    const double step = 0.05 / SoakScale();
    int allTaken = 0;
    for (size_t i = GetParam(); i < levels.size(); i += Shards) {
        const LevelData& level = levels[i];
        if (level.solution.empty()) continue;
        int replay = 0;
        for (double gap = 0.5; gap < 2.0 + 1e-9; gap += step) {
            const FramePace& pace = paces[(i + replay++) % paces.size()];
            std::string broken;
            const SimulateResult r = Replay(level, level.solution, gap, pace, broken);
            const std::string where = fmt::format("level {} at a gap of {} s, {}", i + 1, gap, pace.name);
            EXPECT_TRUE(broken.empty()) << where << ": " << broken;
            if (r.accepted != static_cast<int>(level.solution.size())) continue;
            ++allTaken;
            EXPECT_EQ(r.outcome, SimulateResult::Outcome::Won) << where << ": " << r.ToJson();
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
    const std::vector<FramePace> paces = FramePaces(41u + static_cast<unsigned>(GetParam()));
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
        for (int replay = 0; replay < 3; ++replay) {
            const double gap = fast(random);
            const FramePace& pace = paces[(3 * i + replay) % paces.size()];
            std::string broken;
            const SimulateResult r = Replay(level, settled.taps, gap, pace, broken);
            const std::string how = fmt::format("--taps \"{}\" --tap-gap {} ({})\n{}", taps, gap, pace.name, LevelDataToText(level));
            EXPECT_TRUE(broken.empty()) << broken << "\n" << how;
            if (r.accepted != static_cast<int>(settled.taps.size())) continue;
            ++compared;
            EXPECT_EQ(r.outcome, expected) << how;
            EXPECT_EQ(RowOf(r), settled.row) << how;
        }
    }
    EXPECT_GT(compared, 0);
}

INSTANTIATE_TEST_SUITE_P(Shard, RealPaceAgreement, testing::Range(0, Shards));

}  // namespace
