// The row pass: packing in value order, merges of three, the stuck row, and the merge timeline.
#include <gtest/gtest.h>

#include "Scripts/Flow/LevelManager.h"
#include "Tests/Support/LevelRun.h"

using TestLevels::LevelRun;
using TestLevels::TextLevel;

namespace {

// A level whose keys wait far back on the board, to be put into the row directly.
class RowFixture {
public:
    RowFixture(std::vector<int> values, int slots, std::vector<int> goals = {9})
        : run(TextLevel({Back(values)}, slots, std::move(goals), 14)) {
        run.RunUntil(0.4);
        for (size_t i = 0; i < values.size(); ++i) keys.push_back(run.KeyAt(static_cast<int>(i), 16));
    }

    // Puts key k into slot k as a ready key (or a landing one), without a row pass.
    void Place(std::vector<bool> ready = {}) {
        for (size_t k = 0; k < keys.size(); ++k) {
            Key* key = keys[k];
            Grid* slot = run.Slot(static_cast<int>(k));
            key->triggerGrid->triggerKey = nullptr;
            slot->triggerKey = key;
            key->triggerGrid = slot;
            key->GetTransform().SetParent(&slot->GetTransform(), false);
            key->GetTransform().localPosition = Engine::Vec3(0.0f);
            key->keyReady = ready.empty() || ready[k];
        }
    }
    // Runs frames until the merge routine has begun (its lock takes the input).
    double RunUntilMergeStarts() {
        for (int i = 0; i < 10 && LevelManager::Instance->isGamePlayable; ++i) run.Frame();
        return run.Now();
    }

    LevelRun run;
    std::vector<Key*> keys;

private:
    // The keys in a row from x = 0, and a spare free key (a 7) a cell apart, so that the board
    // always has a move left and only the row decides.
    static std::string Back(const std::vector<int>& values) {
        std::string row;
        for (int v : values) row += v == 10 ? 'X' : static_cast<char>('0' + v);
        return row + "_7";
    }
};

}  // namespace

TEST(RowPass, PacksTheRowInValueOrderMovingOnlyTheKeysWhoseSlotChanged) {
    RowFixture f({2, 1, 2}, 3);
    f.Place();
    f.run.Goals().QueueGrid();
    EXPECT_EQ(f.run.Row(), (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(f.run.Slot(0)->triggerKey, f.keys[1]);
    EXPECT_EQ(f.run.Slot(1)->triggerKey, f.keys[0]);
    EXPECT_EQ(f.run.Slot(2)->triggerKey, f.keys[2]);
    f.run.RunFor(0.25);
    EXPECT_GT(f.keys[0]->GetTransform().localPosition.y, 0.5f);  // jumping over one slot
    EXPECT_GT(f.keys[1]->GetTransform().localPosition.y, 0.5f);
    EXPECT_LT(glm::length(f.keys[2]->GetTransform().localPosition), 1e-4f);  // settled in place
    f.run.RunFor(0.5);
    for (Key* k : f.keys) EXPECT_LT(glm::length(k->GetTransform().localPosition), 1e-4f);
}

TEST(RowPass, ThreeReadyKeysMergeIntoTheNextValueInTheLowestSlot) {
    RowFixture f({3, 3, 3, 5}, 5);
    f.Place();
    f.run.Goals().QueueGrid();
    const double t0 = f.RunUntilMergeStarts();
    ASSERT_FALSE(LevelManager::Instance->isGamePlayable);  // taps pause for 0.51 s
    Key* base = f.keys[0];

    f.run.RunUntil(t0 + 0.1 + LevelRun::Step);
    EXPECT_EQ(&f.keys[1]->GetTransform().Parent()->GetSceneObject(), &base->GetSceneObject());
    f.run.RunUntil(t0 + 0.51 + LevelRun::Step);
    EXPECT_TRUE(LevelManager::Instance->isGamePlayable);

    f.run.RunUntil(t0 + 0.6 + LevelRun::Step);
    EXPECT_FALSE(f.keys[1]->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(f.keys[2]->GetSceneObject().ActiveSelf());
    EXPECT_EQ(base->keyValue, 4);
    EXPECT_FALSE(base->keyMergeOpen);
    EXPECT_EQ(f.run.Row(), (std::vector<int>{4, -1, -1, 5, -1}));

    f.run.RunUntil(t0 + 1.1 + LevelRun::Step);  // the row pass packs the row again
    EXPECT_EQ(f.run.Row(), (std::vector<int>{4, 5, -1, -1, -1}));
    f.run.RunFor(1.0);
    EXPECT_NEAR(base->GetTransform().Position().y, 0.0f, 1e-4f);
}

// Two keys that become ready in the same frame run two row passes before the merge has marked
// its keys: both start a merge of the same trio, and the value still goes up only once.
TEST(RowPass, TwoPassesInOneFrameMergeTheTrioOnce) {
    RowFixture f({3, 3, 3}, 5);
    f.Place();
    f.run.Goals().QueueGrid();
    f.run.Goals().QueueGrid();
    f.run.RunFor(2.0);
    Key* base = f.keys[0];
    EXPECT_EQ(base->keyValue, 4);
    EXPECT_EQ(base->mergeEffect->PlayCount(), 1);
    EXPECT_FALSE(base->keyMergeOpen);
    EXPECT_FALSE(f.keys[1]->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(f.keys[2]->GetSceneObject().ActiveSelf());
    EXPECT_EQ(f.run.Row(), (std::vector<int>{4, -1, -1, -1, -1}));
    EXPECT_TRUE(LevelManager::Instance->isGamePlayable);
}

TEST(RowPass, MergeWaitsUntilEveryKeyOfTheGroupIsReady) {
    RowFixture f({3, 3, 3, 3}, 5);
    f.Place({true, true, true, false});
    f.run.Goals().QueueGrid();
    f.run.RunFor(0.2);
    EXPECT_TRUE(LevelManager::Instance->isGamePlayable);
    EXPECT_FALSE(f.keys[0]->keyMergeOpen);

    f.keys[3]->keyReady = true;
    f.run.Goals().QueueGrid();
    f.RunUntilMergeStarts();
    EXPECT_TRUE(f.keys[0]->keyMergeOpen);
    EXPECT_TRUE(f.keys[2]->keyMergeOpen);
    EXPECT_FALSE(f.keys[3]->keyMergeOpen);
    f.run.RunFor(1.2);
    EXPECT_EQ(f.run.Row(), (std::vector<int>{3, 4, -1, -1, -1}));
}

// One pass, one verdict: a stuck row flashes red once and starts the lose routine once, and the
// flash fades back to each slot's own colour (a second flash must not take the red for it).
TEST(RowPass, FullRowThatCannotMergeIsLostWithOneFlashThatFades) {
    const struct {
        const char* name;
        std::vector<int> values;
        std::vector<bool> ready;
        int slots;
        bool lost;
        bool merges;
        int loseStarts;
    } cases[] = {
        {"1 1 2 2 3", {1, 1, 2, 2, 3}, {}, 5, true, false, 1},
        {"1 1 1 2 3", {1, 1, 1, 2, 3}, {}, 5, false, true, 0},
        {"1 1 1 2 3 with a 1 landing", {1, 1, 1, 2, 3}, {true, false, true, true, true}, 5, false, false, 0},
        {"a free slot", {1, 2, 3, 4}, {}, 5, false, false, 0},
        // Three keys of the last value have nothing to become: the row is stuck.
        {"10 10 10", {10, 10, 10}, {}, 3, true, false, 1},
        {"10 10 10 with a free slot", {10, 10, 10}, {}, 4, false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RowFixture f(c.values, c.slots);
        f.Place(c.ready);
        f.run.Goals().QueueGrid();
        EXPECT_EQ(f.run.Status().loseRequests, c.loseStarts);
        EXPECT_EQ(f.run.Status().result, c.lost ? UIManager::Result::Lost : UIManager::Result::None);
        if (c.lost) {  // every slot in use flashes red
            EXPECT_EQ(f.run.Slot(c.slots - 1)->meshRenderer->GetMaterial()->color, f.run.Slot(c.slots - 1)->flashRed);
        }
        f.run.RunFor(0.1);
        EXPECT_EQ(f.keys[0]->keyMergeOpen, c.merges);
        f.run.RunFor(1.0);
        for (int s = 0; s < c.slots; ++s) {
            const Grid* slot = f.run.Slot(s);
            EXPECT_NE(slot->firstColor, Engine::Color::Red());
            EXPECT_EQ(slot->meshRenderer->GetMaterial()->color, slot->firstColor) << "slot " << s;
        }
    }
}

TEST(RowPass, MergedKeyThatAGoalAsksForFliesAndTheRowFollows) {
    RowFixture f({3, 3, 3, 6}, 5, {4});
    f.Place();
    f.run.Goals().QueueGrid();
    const double t0 = f.RunUntilMergeStarts();
    Key* base = f.keys[0];

    double claimed = -1, released = -1, packed = -1;
    while (f.run.Now() < t0 + 2.0) {
        f.run.Frame();
        if (claimed < 0 && base->goalFinish) claimed = f.run.Now();
        if (released < 0 && claimed > 0 && f.run.Slot(0)->triggerKey == nullptr) released = f.run.Now();
        if (packed < 0 && f.run.Slot(0)->triggerKey == f.keys[3]) packed = f.run.Now();
    }
    EXPECT_NEAR(claimed - t0, 1.1, 1.5 * LevelRun::Step);
    EXPECT_NEAR(released - claimed, 0.3, 1.5 * LevelRun::Step);  // the flight frees the slot
    EXPECT_NEAR(packed - claimed, 0.31, 1.5 * LevelRun::Step);    // and the row pass follows
    EXPECT_GT(packed, released);
    EXPECT_EQ(f.run.Row(), (std::vector<int>{6, -1, -1, -1, -1}));
}

// A key that arrives while three others merge never takes a merging key's slot.
TEST(RowPass, ArrivalDuringAMergeLeavesTheMergingKeysInTheirSlots) {
    RowFixture f({3, 3, 3, 1}, 5);
    f.Place({true, true, true, false});
    f.keys[3]->GetSceneObject().SetActive(true);
    f.run.Slot(3)->triggerKey = nullptr;  // the 1 is still on its way: not in the row yet
    f.run.Goals().QueueGrid();
    const double t0 = f.RunUntilMergeStarts();

    f.run.RunUntil(t0 + 0.2);
    f.run.Slot(3)->triggerKey = f.keys[3];
    f.keys[3]->keyReady = true;
    f.run.Goals().QueueGrid();
    EXPECT_EQ(f.run.Slot(0)->triggerKey, f.keys[0]);
    EXPECT_EQ(f.keys[0]->triggerGrid, f.run.Slot(0));
    EXPECT_EQ(f.keys[3]->triggerGrid, f.run.Slot(3));

    f.run.RunUntil(t0 + 1.1 + 2 * LevelRun::Step);
    EXPECT_EQ(f.run.Row(), (std::vector<int>{1, 4, -1, -1, -1}));
}

// A key on its way to a goal still holds its slot for 0.3 s but takes part in no merge and
// does not make the row stuck.
TEST(RowPass, KeyLeavingForAGoalNeitherMergesNorFillsTheRow) {
    RowFixture f({4, 4, 4}, 3);
    f.Place();
    f.keys[0]->goalFinish = true;
    f.run.Goals().QueueGrid();
    f.run.RunFor(0.1);
    EXPECT_FALSE(f.keys[1]->keyMergeOpen);
    EXPECT_EQ(f.run.Status().loseRequests, 0);
}

// A level whose board has no key left to tap, with the row settled and a lock still open, can
// never be won: it is lost, instead of waiting forever with no screen.
TEST(RowPass, NoKeyLeftToTapLosesTheLevel) {
    struct Case {
        const char* name;
        std::vector<std::string> board;
        std::vector<int> goals;
        std::vector<std::pair<int, int>> taps;
        bool lost;
    };
    const Case cases[] = {
        {"last key lands, lock still open", {"_0_"}, {5}, {{1, 16}}, true},
        {"a free key remains", {"_00_"}, {5}, {{1, 16}}, false},
        {"last key flies to a lock, another lock open", {"_3_"}, {3, 5}, {{1, 16}}, true},
        {"last key opens the last lock", {"_3_"}, {3}, {{1, 16}}, false},
        // Bare Empty floor at the front blocks the only key from the start.
        {"no key free at the start", {"#", "0"}, {5}, {}, true},
    };
    for (const Case& c : cases) {
        TestLevels::LevelRun run(TestLevels::TextLevel(c.board, 3, c.goals));
        run.RunUntil(0.5);
        for (auto [x, z] : c.taps) {
            run.Tap(x, z);
            run.RunFor(0.2);
        }
        run.RunFor(6.0);
        EXPECT_EQ(run.Status().result == UIManager::Result::Lost, c.lost) << c.name;
    }
}
