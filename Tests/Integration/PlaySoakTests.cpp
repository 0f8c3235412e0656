// The shipped levels played by a hasty, random player: taps come while keys still walk, land,
// merge and fly, and after every frame the links between cells, slots and keys must agree.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>
#include <string>

#include <fmt/format.h>

#include "Scripts/Flow/LevelManager.h"
#include "Tests/Support/LevelRun.h"

using TestLevels::LevelRun;

namespace {

// What must hold between frames, whatever the taps: every key a cell or slot holds points back
// at it, no key is held twice, and a slot's key is in play.
std::string BrokenLink(LevelRun& run) {
    std::set<const Key*> held;
    auto check = [&](const Grid* cell, const char* what) -> std::string {
        const Key* key = cell->triggerKey.Get();
        if (!key) return {};
        if (!held.insert(key).second) return fmt::format("{} {} holds a key held elsewhere", what, cell->Name());
        if (key->triggerGrid.Get() != cell) return fmt::format("{} {} holds a key that points elsewhere", what, cell->Name());
        if (!key->GetSceneObject().ActiveInHierarchy()) return fmt::format("{} {} holds a switched-off key", what, cell->Name());
        if (key->keyValue < LevelData::MinValue || key->keyValue > LevelData::MaxValue)
            return fmt::format("{} {} holds a key of value {}", what, cell->Name(), key->keyValue);
        return {};
    };
    for (const auto& column : GridManager::Instance->allGrid)
        for (const auto& cell : column)
            if (cell)
                if (std::string broken = check(cell.Get(), "cell"); !broken.empty()) return broken;
    for (const auto& slot : run.Goals().mergeAllGrid)
        if (std::string broken = check(slot.Get(), "slot"); !broken.empty()) return broken;
    return {};
}

// Taps keys on the board in random order at random short gaps until the level ends.
void PlayAtRandom(const LevelData& level, unsigned seed) {
    LevelRun run(level);
    std::mt19937 random(seed);
    const int gaps[] = {1, 3, 8, 20, 45};
    run.RunUntil(0.4);
    while (run.Now() < 90.0 && run.Status().result == UIManager::Result::None) {
        std::vector<GridPosition> keys;
        for (const LevelCell& c : level.cells)
            if (run.KeyAt(c.x, c.z)) keys.push_back({c.x, c.z});
        if (keys.empty()) break;
        const GridPosition p = keys[random() % keys.size()];
        run.Tap(p.x, p.z);
        for (int frames = gaps[random() % std::size(gaps)]; frames > 0; --frames) {
            run.Frame();
            const std::string broken = BrokenLink(run);
            ASSERT_TRUE(broken.empty()) << broken << " at " << run.Now() << " s";
        }
    }
    run.RunFor(6.0);
    ASSERT_TRUE(BrokenLink(run).empty()) << BrokenLink(run);
    // Once everything has settled, each key of the row rests on its own slot.
    for (int i = 0; i < run.Goals().mergeAreaCount; ++i) {
        const Grid* slot = run.Slot(i);
        if (const Key* key = slot->triggerKey.Get()) {
            EXPECT_EQ(key->GetTransform().Parent(), &slot->GetTransform()) << "slot " << i;
            EXPECT_LT(glm::length(key->GetTransform().localPosition), 1e-3f) << "slot " << i;
        }
    }
}

}  // namespace

TEST(PlaySoak, HastyRandomPlayKeepsCellsSlotsAndKeysLinked) {
    int played = 0;
    for (int n = 1;; ++n) {
        const std::string path = fmt::format("{}/Assets/{}", STRONGBOX_SOURCE_DIR, LevelFileName(n));
        if (!std::filesystem::exists(path)) break;
        std::string error;
        const auto level = LoadLevelFile(path, &error);
        ASSERT_TRUE(level) << error;
        ++played;
        for (unsigned seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(fmt::format("level {} seed {}", n, seed));
            PlayAtRandom(*level, seed * 7919u + static_cast<unsigned>(n));
            if (HasFatalFailure()) return;
        }
    }
    EXPECT_GT(played, 0);
}

// Restarting a level while keys walk, merge and fly leaves no routine, tween or link of the old
// scene acting on the new one: the new level starts as fresh as the first time.
TEST(PlaySoak, RestartMidPlayStartsAFreshLevel) {
    std::string error;
    const auto level =
        LoadLevelFile(std::string(STRONGBOX_SOURCE_DIR) + "/Tests/Integration/levels/merge_to_goal.json", &error);
    ASSERT_TRUE(level) << error;
    for (double restartAfter : {0.05, 0.4, 0.8, 1.3, 2.0, 2.6, 3.5}) {
        SCOPED_TRACE(restartAfter);
        LevelRun run(*level);
        run.RunUntil(0.4);
        for (const LevelCell& c : level->cells)
            if (c.key) run.Tap(c.x, c.z);  // three 0s: walks, a merge, then the 1 flies to its goal
        run.RunFor(restartAfter);
        Engine::Ref<GoalController> old(&run.Goals());

        run.App().LoadScene(0);
        run.RunFor(0.4);
        ASSERT_FALSE(old) << "the old level's controller went with its scene";
        EXPECT_EQ(run.Row(), (std::vector<int>{-1, -1, -1}));
        EXPECT_EQ(run.Status().result, UIManager::Result::None);
        EXPECT_TRUE(LevelManager::Instance->isGamePlayable);
        for (const LevelCell& c : level->cells) {
            if (c.key) {
                EXPECT_NE(run.KeyAt(c.x, c.z), nullptr);
            }
        }

        // And it plays to the same win.
        for (const LevelCell& c : level->cells)
            if (c.key) run.Tap(c.x, c.z);
        run.RunFor(8.0);
        EXPECT_EQ(run.Status().result, UIManager::Result::Won);
        EXPECT_EQ(run.Status().winRequests, 1);
    }
}

namespace {

// A level the parser would take, with anything the format allows: wide or narrow boards, keys
// of every value on cells of every kind, one to seven slots, a tutorial on any four keys.
LevelData RandomLevel(std::mt19937& random) {
    auto upTo = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n + 1)); };
    LevelData level;
    level.fileName = "random";
    level.columns = 1 + upTo(LevelData::MaxColumns - 1);
    level.rows = LevelData::MinRows + upTo(LevelData::MaxRows - LevelData::MinRows);
    level.mergeSlots = LevelData::MinMergeSlots + upTo(LevelData::MaxMergeSlots - LevelData::MinMergeSlots);
    for (int g = 1 + upTo(LevelData::MaxGoals - 1); g > 0; --g) level.goals.push_back(upTo(LevelData::MaxValue));
    const GridStates states[] = {GridStates::Key, GridStates::Key, GridStates::Key, GridStates::Empty,
                                 GridStates::Clear, GridStates::None};
    std::vector<GridPosition> keyed;
    for (int x = 0; x < level.columns; ++x)
        for (int z = LevelData::LastPlayedRow - upTo(LevelData::LastPlayedRow); z <= LevelData::LastPlayedRow; ++z) {
            if (upTo(3) == 0) continue;
            LevelCell cell{x, z, states[upTo(std::size(states) - 1)], std::nullopt};
            if (upTo(2) != 0) {
                cell.key = upTo(LevelData::MaxValue);
                keyed.push_back({x, z});
            }
            level.cells.push_back(cell);
        }
    if (level.cells.empty()) level.cells.push_back({0, LevelData::LastPlayedRow, GridStates::Key, 0});
    if (keyed.size() >= LevelData::TutorialSteps && upTo(4) == 0) {
        std::shuffle(keyed.begin(), keyed.end(), random);
        level.tutorial = {{keyed[0], keyed[1], keyed[2], keyed[3]}};
    }
    return level;
}

}  // namespace

TEST(PlaySoak, AnyLevelTheFormatAllowsPlaysWithoutBreakingALink) {
    std::mt19937 random(77);
    for (int i = 0; i < 25; ++i) {
        const LevelData level = RandomLevel(random);
        std::string error;
        ASSERT_TRUE(ParseLevelData(LevelDataToText(level), "random", &error)) << error;
        SCOPED_TRACE(LevelDataToText(level));
        PlayAtRandom(level, 1000u + static_cast<unsigned>(i));
        if (HasFatalFailure()) return;
    }
}
