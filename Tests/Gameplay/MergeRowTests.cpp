// The merge row: its layout, a tapped key's walk into its slot, and the moves inside the row.
#include <gtest/gtest.h>

#include "Tests/Support/LevelRun.h"

using Engine::Vec3;
using TestLevels::LevelRun;
using TestLevels::TextLevel;

// Checks where the slots of the merge row stand and how keys travel to and between them, timed on
// the run's own clock. The layout test calls SetMergeAreaValue directly. The travel tests bring a
// key in with a tap, and those about moves inside the row then displace it by hand and call
// KeyGoTargetJumpPosition again. A key counts as at rest when its local position under the slot is
// zero. The slot's triggerKey is the shared state: it is set at the tap, follows the key when the
// row is sorted, and decides whether the landing press plays.
TEST(MergeRowLayout, ActiveSlotsAreCentredOnTheRowAndTheRestHidden) {
    LevelRun run(TextLevel({"0"}, 5, {9}, 1));
    GoalController& row = run.Goals();
    // The first x is 7 - count / 2, which keeps the middle of the row at 6.5: five slots run from
    // 4.5 to 8.5, seven from 3.5 to 9.5.
    const struct {
        int count;
        float firstX;
    } cases[] = {{1, 6.5f}, {2, 6.0f}, {5, 4.5f}, {7, 3.5f}};
    for (auto c : cases) {
        SCOPED_TRACE(c.count);
        row.SetMergeAreaValue(c.count);
        for (int i = 0; i < GoalController::MaxMergeSlots; ++i) {
            Grid* slot = run.Slot(i);
            EXPECT_EQ(slot->forwardGridActive, i < c.count);
            EXPECT_EQ(slot->childSceneObject->ActiveSelf(), i < c.count);
            if (i < c.count) {
                const Vec3 p = slot->GetTransform().Position();
                EXPECT_FLOAT_EQ(p.x, c.firstX + i);
                EXPECT_FLOAT_EQ(p.z, 18.88f);
            }
        }
    }
    // Counts 0 and 8 must change nothing. Slot 0 is pushed to x = -5 as a marker that a new layout
    // would move, and slot 6 staying active shows that the count of 7 still holds.
    for (int count : {0, 8}) {
        row.SetMergeAreaValue(7);
        run.Slot(0)->GetTransform().SetPosition({-5, 0, 0});
        row.SetMergeAreaValue(count);
        EXPECT_EQ(run.Slot(0)->GetTransform().Position(), Vec3(-5, 0, 0));
        EXPECT_TRUE(run.Slot(6)->forwardGridActive);
    }
}

TEST(MergeRowTravel, KeyIsReadyAfterItsLiftStepsAndLandingJump) {
    const struct {
        const char* name;
        std::vector<std::string> board;
        GridPosition key;
        int steps;
    } cases[] = {
        {"front row", {"0"}, {0, 16}, 1},
        {"three cells to walk", {"_", "_", "_", "0"}, {0, 13}, 3},
        {"round a Clear cell", {"__", "~_", "0_"}, {0, 14}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRun run(TextLevel(c.board, 3, {9}, 2));
        run.RunUntil(0.4);
        // Fetched before the tap, because KeyAt no longer finds a key on its cell once it has been
        // taken.
        Key* key = run.KeyAt(c.key.x, c.key.z);
        run.Click(c.key.x, c.key.z);
        const double tap = run.Now();
        // Before the jump, one step gives 0.1 + 0.075 = 0.175 s, three give 0.325 s and four 0.4
        // s. A key already in the front row still pays for one step.
        const double ready = tap + 0.1 + 0.075 * c.steps + run.Goals().jumpTime;  // lift, steps, jump

        run.RunUntil(tap + 0.1);
        EXPECT_NEAR(key->GetTransform().Position().y, 0.5f, 0.02f);
        // Looking two frames before and two frames after brackets the moment, with room for a
        // clock that advances in whole frames.
        run.RunUntil(ready - 2 * LevelRun::Step);
        EXPECT_FALSE(key->keyReady);
        run.RunUntil(ready + 2 * LevelRun::Step);
        EXPECT_TRUE(key->keyReady);
        EXPECT_EQ(&key->GetTransform().Parent()->GetSceneObject(), &run.Slot(0)->GetSceneObject());
        // The key is ready at its landing, before the press has played out, so it gets another 0.3
        // s to come to rest.
        run.RunFor(0.3);
        EXPECT_LT(glm::length(key->GetTransform().localPosition), 1e-4f);
    }
}

TEST(MergeRowTravel, KeyWithoutARouteJumpsFromItsCellAndKeepsItsOutline) {
    LevelRun run(TextLevel({"~", "0"}, 3, {9}, 1));  // nothing walkable in the front row
    run.RunUntil(0.4);
    Key* key = run.KeyAt(0, 15);
    ASSERT_TRUE(run.Cell(0, 15)->clickActive);
    run.Click(0, 15);
    const double tap = run.Now();
    // Without a route there is no lift and no walk: the key still hangs under its own cell right
    // after the tap, and only jumpTime passes before it is ready.
    EXPECT_EQ(&key->GetTransform().Parent()->GetSceneObject(), &run.Cell(0, 15)->GetSceneObject());
    run.RunUntil(tap + run.Goals().jumpTime + LevelRun::Step);
    EXPECT_TRUE(key->keyReady);
    run.RunFor(1.0);
    EXPECT_EQ(&key->GetTransform().Parent()->GetSceneObject(), &run.Slot(0)->GetSceneObject());
    EXPECT_LT(glm::length(key->GetTransform().localPosition), 1e-4f);
    EXPECT_GT(key->_meshRenderer->SharedMaterials()[4]->GetFloat(Key::OutlineWidthProperty), 0.0f);
}

namespace {

struct Move {
    // Stays -1 if no sampled frame finds the key away from its slot, so that case cannot pass for
    // an arrival time.
    float arrived = -1;  // seconds until the key rests at its slot for good
    int jumps = 0;       // rises above half the jump height
};

// Puts the ready key `moved` slots past slot `to` (towards the row's end for positive values)
// and starts its landing jump into slot `to`.
Move MoveInRow(LevelRun& run, Key* key, int to, float moved) {
    Grid* slot = run.Slot(to);
    // The slot of the earlier landing may still hold the key; clearing it first leaves the target
    // as the only holder.
    for (int i = 0; i < GoalController::MaxMergeSlots; ++i)
        if (run.Slot(i)->triggerKey == key) run.Slot(i)->triggerKey = nullptr;
    Engine::Transform& t = key->GetTransform();
    t.SetParent(&slot->GetTransform(), false);
    // With nothing to travel, the key starts 0.2 above the slot; otherwise it would already be at
    // rest and there would be no settle to time.
    t.localPosition = {moved, moved == 0 ? 0.2f : 0.0f, 0.0f};
    slot->triggerKey = key;
    key->triggerGrid = slot;
    run.Goals().KeyGoTargetJumpPosition(key, slot->GetTransform(), slot, false, run.Goals().jumpTime);

    Move m;
    const double start = run.Now();
    bool high = false;
    while (run.Now() < start + 2.0) {
        run.Frame();
        const bool nowHigh = t.localPosition.y > 0.5f;  // half the jump height
        // Only the change from low to high counts, so a jump that stays above 0.5 for many frames
        // is one jump.
        if (nowHigh && !high) ++m.jumps;
        high = nowHigh;
        // Overwritten in every frame the key is off its origin, so touching the origin between
        // landing and press does not end the measurement. The result is the last frame away, up to
        // one frame before the real arrival.
        if (glm::length(t.localPosition) > 1e-4f) m.arrived = static_cast<float>(run.Now() - start);
    }
    return m;
}

}  // namespace

TEST(MergeRowTravel, KeysMovingInsideTheRowJumpHopOrSlide) {
    const struct {
        const char* name;
        int to;
        float moved;
        // Written as travel plus ending: a single jump takes 0.5 s, a hop 0.25 s, so four hops
        // take 1.0 s, and the press adds 0.2 s.
        float arrived;
        int jumps;
    } cases[] = {
        {"one slot towards the start: a jump and the press", 0, 1, 0.5f + 0.2f, 1},
        {"one slot towards the end: a jump and the press", 1, -1, 0.5f + 0.2f, 1},
        {"two towards the start: two hops (the settle has nothing left to do)", 0, 2, 0.5f, 2},
        {"four towards the start: four hops and the press", 0, 4, 1.0f + 0.2f, 4},
        {"five towards the start: the press carries the last unit", 0, 5, 1.0f + 0.2f, 4},
        {"two towards the end: a slide", 2, -2, 0.1f, 0},
        {"the same slot: a settle", 0, 0, 0.1f, 0},
        // Caught mid-move, the distance rounds to the nearest slot, halves to the even one.
        {"half a slot: rounds to 0 and settles", 0, 0.5f, 0.1f, 0},
        {"half a slot the other way: rounds to 0 and settles", 1, -0.5f, 0.1f, 0},
        {"one and a half: rounds to 2, one hop, then settles", 0, 1.5f, 0.25f + 0.1f, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Seven slots leave room for the key that starts five past slot 0.
        LevelRun run(TextLevel({"0"}, 7, {9}, 1));
        run.RunUntil(0.4);
        Key* key = run.KeyAt(0, 16);
        run.Click(0, 16);
        run.RunFor(1.0);
        ASSERT_TRUE(key->keyReady);
        const Move m = MoveInRow(run, key, c.to, c.moved);
        EXPECT_NEAR(m.arrived, c.arrived, 1.5 * LevelRun::Step);
        EXPECT_EQ(m.jumps, c.jumps);
    }
}

TEST(MergeRowEntry, QuickTapsTakeTheSlotsInTapOrderAndLandSorted) {
    LevelRun run(TextLevel({"312"}, 5, {9}, 3));
    run.RunUntil(0.4);
    Key* three = run.KeyAt(0, 16);
    Key* one = run.KeyAt(1, 16);
    Key* two = run.KeyAt(2, 16);
    run.Tap(0, 16);
    run.Tap(1, 16);
    run.Tap(2, 16);
    // A slot is taken at the tap, not at the landing, so right after the taps the row still reads
    // 3, 1, 2.
    EXPECT_EQ(run.Slot(0)->triggerKey, three);
    EXPECT_EQ(run.Slot(1)->triggerKey, one);
    EXPECT_EQ(run.Slot(2)->triggerKey, two);
    run.RunFor(2.0);
    EXPECT_EQ(run.Row(), (std::vector<int>{1, 2, 3, -1, -1}));
    EXPECT_TRUE(run.AllReady());
}

// The press at the end of a landing jump is for the key its slot holds: a slot that has been
// given away meanwhile neither presses the key nor dips its own tile.
TEST(MergeRowTravel, LandingPressOnlyWhileTheSlotStillHoldsTheKey) {
    // The first pass keeps the slot and proves that the press does show up in these measurements;
    // the second can then expect its absence.
    for (bool givenAway : {false, true}) {
        SCOPED_TRACE(givenAway ? "slot given away mid-jump" : "slot keeps the key");
        LevelRun run(TextLevel({"0"}, 3, {9}, 1));
        run.RunUntil(0.4);
        Key* key = run.KeyAt(0, 16);
        run.Click(0, 16);
        run.RunFor(1.0);
        ASSERT_TRUE(key->keyReady);

        Grid* slot = run.Slot(0);
        Engine::Transform& t = key->GetTransform();
        t.localPosition = {1.0f, 0.0f, 0.0f};  // one slot along: a single jump, then the press
        run.Goals().KeyGoTargetJumpPosition(key, slot->GetTransform(), slot, false, run.Goals().jumpTime);
        // The slot must still hold the key when the jump starts and lose it in mid-air, because
        // ownership at the landing is what counts.
        run.RunFor(run.Goals().jumpTime / 2);
        if (givenAway) slot->triggerKey = nullptr;

        // Both start at the rest height and only take lower values, so the rise of the jump leaves
        // no trace and just the dip of the press is recorded.
        float lowestKey = 0.0f, lowestTile = 0.0f;
        for (int i = 0; i < 60; ++i) {
            run.Frame();
            lowestKey = std::min(lowestKey, t.localPosition.y);
            lowestTile = std::min(lowestTile, slot->childSceneObject->GetTransform().localPosition.y);
        }
        EXPECT_NEAR(lowestKey, givenAway ? 0.0f : -0.3f, 1e-3f);
        EXPECT_NEAR(lowestTile, givenAway ? 0.0f : -0.17f, 1e-3f);
        EXPECT_LT(glm::length(t.localPosition), 1e-4f);
    }
}
