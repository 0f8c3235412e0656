// Play at the pace people tap: a key every 0.05 to 3 s, while walks, landings, merges and goal
// flights are still under way, and at the frame pace of devices (steady 60, 45, 30 and 20 fps,
// an uneven pattern, hitches), each run at one of them in turn. Every shipped level and a few
// thousand random ones; after every frame the links between cells, slots and keys agree, no key
// is lost and the row is packed; every run ends in a result soon after its last possible move,
// and a level whose locks all have their keys is won.
//
// STRONGBOX_SOAK_SCALE=N plays N times as many runs (the default is 1).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "Scenes/Simulate.h"
#include "Scripts/Flow/LevelManager.h"
#include "Scripts/Flow/TutorialController.h"
#include "Tests/Support/FramePaces.h"
#include "Tests/Support/LevelRun.h"
#include "Tests/Support/PaceLevels.h"
#include "Tests/Support/PlayChecks.h"

using TestLevels::LevelRun;
using TestLevels::BoardKeys;
using TestLevels::EveryLockClaimed;
using TestLevels::FramePace;
using TestLevels::FramePaces;
using TestLevels::RandomLevel;
using TestLevels::ShippedLevels;
using TestLevels::SoakScale;
using TestLevels::Takeable;
using TestLevels::PlayChecks;

namespace {

constexpr int Shards = 4;
constexpr double MinGap = 0.05;
constexpr double MaxGap = 3.0;
// The longest a level may take to show its result once no move is left: a chain of merges,
// the last key's flight and the safe's opening all fit well inside it.
constexpr double ResultBound = 15.0;

// Plays one level with random keys at random gaps; an empty string when every rule held.
std::string PlayAtPace(const LevelData& level, unsigned seed, const FramePace& pace) {
    LevelRun run(level, pace.steps);
    PlayChecks checks;
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> gap(MinGap, MaxGap);
    std::optional<double> claimedAt;

    auto step = [&]() -> std::string {
        run.Frame();
        if (std::string broken = checks.AfterFrame(run.Now()); !broken.empty())
            return fmt::format("{} at {:.3f} s ({})", broken, run.Now(), pace.name);
        if (!claimedAt && EveryLockClaimed(run)) claimedAt = run.Now();
        return {};
    };
    auto done = [&] { return run.Status().result != UIManager::Result::None; };

    run.RunUntil(std::uniform_real_distribution<double>(0.05, 1.0)(random));
    double lastAccepted = run.Now();
    while (!done()) {
        const std::vector<GridPosition> takeable = BoardKeys(run, level, true);
        if (takeable.empty() || claimedAt) break;  // no move left for the player
        // Now and then a key that cannot go: a refused tap must change nothing.
        const std::vector<GridPosition> any = BoardKeys(run, level, false);
        const GridPosition p = random() % 8 == 0 ? any[random() % any.size()] : takeable[random() % takeable.size()];
        const size_t before = any.size();
        const Engine::Vec3 screen = Engine::Camera::Main()->WorldToScreenPoint({float(p.x), 0.0f, float(p.z)});
        Engine::Input::InjectTap({screen.x, screen.y});
        for (const double until = run.Now() + gap(random); run.Now() + 1e-6 < until && !done();)
            if (std::string broken = step(); !broken.empty()) return broken;
        if (BoardKeys(run, level, false).size() != before) lastAccepted = run.Now();
        if (run.Now() - lastAccepted > ResultBound)
            return fmt::format("keys are free but no tap was taken for {} s, at {:.3f} s", ResultBound, run.Now());
    }

    const double lastMove = run.Now();
    while (!done()) {
        if (run.Now() - lastMove > ResultBound)
            return fmt::format("no result {} s after the last possible move (at {:.3f} s); row {}", ResultBound, lastMove,
                               fmt::join(run.Row(), ","));
        if (std::string broken = step(); !broken.empty()) return broken;
    }
    // The result stands while the screens open and the safe swings.
    for (const double until = run.Now() + 1.5; run.Now() < until;)
        if (std::string broken = step(); !broken.empty()) return broken;
    if (claimedAt && run.Status().result != UIManager::Result::Won)
        return fmt::format("every lock had its key at {:.3f} s, yet the level was lost at {:.3f} s", *claimedAt,
                           run.Status().resultTime.value_or(-1));
    return {};
}

class RealPaceSoak : public testing::TestWithParam<int> {};

TEST_P(RealPaceSoak, ShippedLevelsHoldAtAnyPace) {
    const std::vector<LevelData> levels = ShippedLevels();
    ASSERT_FALSE(levels.empty());
    const std::vector<FramePace> paces = FramePaces(11u + static_cast<unsigned>(GetParam()));
    for (size_t i = GetParam(); i < levels.size(); i += Shards)
        for (int run = 0; run < 10 * SoakScale(); ++run) {
            const unsigned seed = static_cast<unsigned>(i * 1009 + run);
            const std::string broken = PlayAtPace(levels[i], seed, paces[(i + run) % paces.size()]);
            ASSERT_TRUE(broken.empty()) << "level " << i + 1 << " seed " << seed << ": " << broken;
        }
}

TEST_P(RealPaceSoak, RandomLevelsHoldAtAnyPace) {
    std::mt19937 random(4242u + static_cast<unsigned>(GetParam()));
    const std::vector<FramePace> paces = FramePaces(23u + static_cast<unsigned>(GetParam()));
    for (int i = 0; i < 750 * SoakScale(); ++i) {
        const LevelData level = RandomLevel(random);
        const unsigned seed = random();
        const std::string broken = PlayAtPace(level, seed, paces[i % paces.size()]);
        ASSERT_TRUE(broken.empty()) << "seed " << seed << ": " << broken << "\n" << LevelDataToText(level);
    }
}

INSTANTIATE_TEST_SUITE_P(Shard, RealPaceSoak, testing::Range(0, Shards));

}  // namespace
