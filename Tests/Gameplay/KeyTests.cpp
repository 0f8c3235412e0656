// The key piece: its start-up look, activation, outline and value change.
#include <gtest/gtest.h>

#include "Engine/Render/Material.h"
#include "Scenes/LevelLook.h"
#include "Tests/Support/LevelRun.h"

using Engine::Color;
using Engine::Material;
using TestLevels::LevelRun;
using TestLevels::TextLevel;

namespace {

Color BodyColor(Key* key) { return key->_meshRenderer->SharedMaterials()[Key::BodySlot]->color; }
// The palette is indexed by key value, so Entry(4) is the look of a key showing 4.
const ColorOptions& Entry(int value) { return LevelLook::Get().colorScriptable->colorOptions[value]; }

// The fallback of -1 keeps a slot without the property from passing as an outline of width 0, or
// as an open one.
float OutlineWidth(Key* key, int slot) {
    return key->_meshRenderer->SharedMaterials()[slot]->GetFloat(Key::OutlineWidthProperty, -1.0f);
}

}  // namespace

TEST(KeyPiece, BlockedKeyIsActivatedOnceRisingAndTakingItsColours) {
    LevelRun run(TextLevel({"1", "4"}, 3, {9}, 1));
    Key* key = run.KeyAt(0, 15);
    // The template look of the key stands until the palette look is applied.
    auto materials = key->_meshRenderer->Materials();
    // A black body differs from the palette colour, so the later checks can tell whether the
    // activation really applied the look.
    materials[Key::BodySlot] = Material::Make("Lit", Color::Black());
    key->_meshRenderer->SetMaterials(materials);
    run.RunUntil(0.35);
    ASSERT_FALSE(run.Cell(0, 15)->clickActive);
    EXPECT_EQ(BodyColor(key), Color::Black());

    // The cell opens and the colours change within the call itself, while the rise to height 0
    // takes another 0.1 s.
    key->ChangeMaterialNormal(true);
    EXPECT_TRUE(run.Cell(0, 15)->clickActive);
    EXPECT_EQ(BodyColor(key), Entry(4).normalMaterial->color);
    EXPECT_EQ(key->_meshRenderer->SharedMaterials()[1]->color, Entry(4).circleMaterial->color);
    EXPECT_EQ(key->trailRenderer->startColor, Entry(4).normalMaterial->color);
    run.RunFor(0.1 + LevelRun::Step);
    EXPECT_NEAR(key->GetTransform().Position().y, 0.0f, 1e-5);

    // Clearing the flag by hand makes a second activation visible: if the call did its work again,
    // the cell would be open once more.
    run.Cell(0, 15)->clickActive = false;
    key->ChangeMaterialNormal(true);
    EXPECT_FALSE(run.Cell(0, 15)->clickActive);
}

TEST(KeyPiece, ValueChangeShowsTheNextValueAndKeepsTheOutlineOff) {
    LevelRun run(TextLevel({"3"}, 3, {9}, 1));
    run.RunUntil(0.3);
    Key* key = run.KeyAt(0, 16);
    // The outline must be open to begin with, or the zero widths checked below would prove nothing
    // about the value change.
    ASSERT_GT(OutlineWidth(key, 4), 0.0f);

    key->SetKeyValues(Entry(4), true);
    EXPECT_EQ(key->keyValue, 4);
    EXPECT_EQ(key->valueText->text, "4");
    EXPECT_EQ(BodyColor(key), Entry(4).normalMaterial->color);
    EXPECT_EQ(key->_meshRenderer->SharedMaterials()[2]->color, Entry(4).circleMaterial->color);
    EXPECT_EQ(key->trailRenderer->startColor, Entry(4).normalMaterial->color);
    EXPECT_EQ(key->trailRenderer->endColor, Entry(4).normalMaterial->color);
    EXPECT_EQ(key->mergeEffect->startColor, Entry(4).normalMaterial->color);
    EXPECT_EQ(key->mergeEffect->PlayCount(), 1);
    for (int slot : Key::OutlineSlots) EXPECT_EQ(OutlineWidth(key, slot), 0.0f) << "slot " << slot;

    // One full turn about the vertical axis in 0.5 s, back upright.
    run.RunFor(0.25);
    // Half the time gives half the turn. At an even pace of 720 degrees a second, the 8 degrees of
    // tolerance are worth about 11 ms.
    EXPECT_NEAR(key->GetTransform().EulerAngles().y, 180.0f, 8.0f);
    run.RunFor(0.25 + LevelRun::Step);
    EXPECT_NEAR(Engine::DeltaAngle(0.0f, key->GetTransform().EulerAngles().y), 0.0f, 1e-3);

    // The next value change keeps the outline off, also for a later material change.
    key->SetKeyValues(Entry(5), true);
    for (int slot : Key::OutlineSlots) EXPECT_EQ(OutlineWidth(key, slot), 0.0f) << "slot " << slot;
}

TEST(KeyPiece, OutlineCloseTouchesOnlyTheOutlineSlotsThatExist) {
    // The counts pick out the edges: 3 materials have no outline slot, 5 have just slot 4, and 17
    // have seven, the even slots from 4 to 16.
    for (int count : {3, 5, 17}) {
        SCOPED_TRACE(count);
        Engine::App app;
        auto* key = Engine::SceneObject::Create("Key")->AddComponent<Key>();
        auto* renderer = key->GetSceneObject().AddComponent<Engine::MeshRenderer>();
        std::vector<Engine::MaterialPtr> materials;
        for (int i = 0; i < count; ++i) {
            materials.push_back(Material::Make("Outline", Color::Black()));
            // Body and circle slots get the width too, so a write to the wrong slot shows up as a
            // lost 0.1.
            materials.back()->SetFloat(Key::OutlineWidthProperty, 0.1f);
        }
        renderer->SetSharedMaterials(materials);
        key->_meshRenderer = renderer;

        key->OutlineClose();
        // Closing the outline may neither add nor drop materials; the loop below also relies on
        // the count when it indexes the slots.
        ASSERT_EQ(renderer->MaterialCount(), static_cast<size_t>(count));
        for (int slot = 0; slot < count; ++slot) {
            const bool outline = slot >= 4 && slot % 2 == 0;
            EXPECT_EQ(OutlineWidth(key, slot), outline ? 0.0f : 0.1f) << "slot " << slot;
        }
    }
}
