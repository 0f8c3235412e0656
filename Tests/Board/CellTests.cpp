// The board cell: taps, the refusal shake, and the two flashes the merge row uses.
#include <gtest/gtest.h>

#include "Engine/Audio/Audio.h"
#include "Scripts/Services/VibrationManager.h"
#include "Tests/Support/LevelRun.h"

using TestLevels::LevelRun;
using TestLevels::TextLevel;

namespace {

// Counts sounds started, including those that have ended. The log drops old entries once it grows
// long, so this suits only small counts.
size_t SoundsPlayed() { return Engine::App::Current().GetSystem<Engine::AudioSystem>().PlayLog().size(); }
int Haptics() { return VibrationManager::Instance->requestCount; }

}  // namespace

TEST(CellTap, EmptyCellsAndMergeSlotsIgnoreTaps) {
    LevelRun run(TextLevel({"_0"}, 3, {9}, 2));
    run.RunUntil(0.4);
    run.Click(0, 16);
    run.Slot(0)->ObjectClick();
    EXPECT_EQ(run.Selection().count, 0);
    EXPECT_EQ(Haptics(), 0);
    EXPECT_EQ(SoundsPlayed(), 0u);
}

TEST(CellTap, ATakeHandsTheKeyOnOnceAndCountsIt) {
    LevelRun run(TextLevel({"_0"}, 3, {9}, 2));
    run.RunUntil(0.4);
    // Fetched before the tap, because the cell no longer holds the key afterwards.
    Key* key = run.KeyAt(1, 16);
    run.Click(1, 16);
    EXPECT_EQ(run.Cell(1, 16)->triggerKey, nullptr);
    EXPECT_EQ(run.Slot(0)->triggerKey, key);
    EXPECT_EQ(run.Selection().count, 1);
    EXPECT_EQ(Haptics(), 1);
    EXPECT_EQ(SoundsPlayed(), 1u);

    run.Click(1, 16);  // the second tap finds no key
    EXPECT_EQ(run.Selection().count, 1);
    EXPECT_EQ(Haptics(), 1);
}

TEST(CellTap, BlockedKeyShakesWithOneHapticAndStays) {
    LevelRun run(TextLevel({"1", "0"}, 3, {9}, 1));
    run.RunUntil(0.4);
    // The second text row is z = 15, behind the 1 at z = 16. With a single column, that key closes
    // the only way out.
    Key* key = run.KeyAt(0, 15);
    key->GetTransform().SetEulerAngles({0, 0, 7});  // a tilt left by an earlier shake
    run.Click(0, 15);
    EXPECT_EQ(Haptics(), 1);
    EXPECT_EQ(SoundsPlayed(), 0u);
    EXPECT_EQ(run.KeyAt(0, 15), key);
    EXPECT_EQ(run.Selection().count, 0);

    run.RunFor(0.1);
    EXPECT_GT(glm::length(key->GetTransform().EulerAngles()), 0.0f);  // shaking
    run.RunFor(0.25);
    // The shake starts from an upright key and ends there.
    const Engine::Vec3 e = key->GetTransform().EulerAngles();
    // An upright angle may read as just under 360, so the signed difference is used: 359.9995
    // counts as -0.0005 and passes.
    for (float a : {e.x, e.y, e.z}) EXPECT_NEAR(Engine::DeltaAngle(0.0f, a), 0.0f, 1e-3);
}

TEST(CellFlash, WhiteFlashDipsTheTileAndReturnsToTheFirstColour) {
    LevelRun run(TextLevel({"0"}, 3, {9}, 1));
    run.RunUntil(0.05);
    Grid* slot = run.Slot(0);
    const Engine::Color first = slot->firstColor;
    auto material = slot->meshRenderer->GetMaterial();
    slot->ChangeMaterialAndUpDown();
    EXPECT_EQ(material->color, Engine::Color::White());

    float lowest = 0.0f;
    const double start = run.Now();
    // The dip is sampled on every frame, since its lowest point falls somewhere inside the 0.2 s
    // and a single reading could miss it.
    while (run.Now() < start + 0.2) {
        run.Frame();
        lowest = std::min(lowest, slot->childSceneObject->GetTransform().localPosition.y);
    }
    EXPECT_FLOAT_EQ(lowest, -0.17f);
    run.Frame();
    EXPECT_FLOAT_EQ(slot->childSceneObject->GetTransform().localPosition.y, 0.0f);
    // The extra step makes sure that a frame has run past the 0.1 s mark before the colour is
    // compared.
    run.RunFor(0.1 + LevelRun::Step);
    EXPECT_EQ(material->color, first);
}

TEST(CellFlash, RedFlashFadesBackToTheColourItHadInOneSecond) {
    LevelRun run(TextLevel({"0"}, 3, {9}, 1));
    run.RunUntil(0.05);
    Grid* slot = run.Slot(1);
    auto material = slot->meshRenderer->GetMaterial();
    // Read from the material just before the flash, because the fade must return to this colour.
    const Engine::Color before = material->color;
    slot->ChangeMaterialRed();
    EXPECT_EQ(material->color, slot->flashRed);  // the look's warning red
    // Halfway through, the fade must not have finished yet; the second half plus one step then
    // takes it past the full second.
    run.RunFor(0.5);
    EXPECT_NE(material->color, before);
    run.RunFor(0.5 + LevelRun::Step);
    EXPECT_EQ(material->color, before);
}
