/*
 * Checks how a renderer hands out its materials and how version numbers report changes to them.
 * Each test fills a renderer's slots with shared materials, reads them back through calls that
 * clone on demand or calls that only look, and compares pointers to see which object sits in a
 * slot. Reading through GetMaterial or Materials replaces a shared entry with a clone owned by
 * that renderer, while SharedMaterials shows the slots as they are, so the order of these calls
 * matters. The last two tests follow the version counters of a material and of a renderer's list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/Texture.h"
#include "Engine/Scene/App.h"
#include "Engine/Scene/SceneObject.h"

using namespace Engine;

namespace {

class MeshRendererTest : public ::testing::Test {
protected:
    // Fills the slots through SetSharedMaterials, so they start out holding the very objects
    // passed in and a later pointer comparison with body or ring shows whether a clone was made.
    MeshRenderer* MakeRenderer(std::vector<MaterialPtr> materials) {
        auto* renderer = SceneObject::Create("Piece")->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterials(std::move(materials));
        return renderer;
    }

    // Declared first, so it is constructed before the materials and destroyed after them. Each
    // test gets a fresh fixture, so edits to body in one test do not reach another.
    App app;
    MaterialPtr body = Material::Make("Lit", Color::FromHex(0x3a7bd5ff), "Body");
    MaterialPtr ring = Material::Make("Lit", Color::White(), "Ring");
    MaterialPtr outline = Material::Make("Outline", Color::Black(), "Outline");
};

TEST_F(MeshRendererTest, EditingAHandedOutInstanceLeavesTheSharedMaterialAndOtherRenderersAlone) {
    MeshRenderer* a = MakeRenderer({body, outline});
    MeshRenderer* b = MakeRenderer({body, outline});

    auto mats = a->Materials();
    ASSERT_EQ(mats.size(), 2u);
    EXPECT_NE(mats[0], body);
    EXPECT_EQ(mats[0]->name, "Body");
    mats[0]->color = Color::Red();
    mats[1]->SetFloat("_OutlineWidth", 0.0f);

    EXPECT_EQ(body->color, Color::FromHex(0x3a7bd5ff));
    EXPECT_FALSE(outline->HasFloat("_OutlineWidth"));
    // Has to come before the GetMaterial call below, which puts a clone into b's slot 0 and would
    // make this comparison fail.
    EXPECT_EQ(b->SharedMaterials()[0], body);
    EXPECT_EQ(b->GetMaterial()->color, body->color);
    // The instance is what renderer a draws now.
    EXPECT_EQ(a->SharedMaterials()[0]->color, Color::Red());
}

TEST_F(MeshRendererTest, InstancesAreMadeOnceAndHandedOutAsTheyAre) {
    MeshRenderer* r = MakeRenderer({body, ring});
    MaterialPtr first = r->GetMaterial();
    auto mats = r->Materials();
    EXPECT_EQ(mats[0], first);
    // Compares the lists entry by entry as pointers, so a second round of cloning would fail here
    // even though the clones looked the same.
    EXPECT_EQ(r->Materials(), mats);
    EXPECT_EQ(r->SharedMaterials(), mats);
}

TEST_F(MeshRendererTest, WrittenBackListKeepsItsInstancesAndSharesNewEntriesUntilHandedOut) {
    MeshRenderer* r = MakeRenderer({body, ring, outline});
    auto mats = r->Materials();
    const MaterialPtr bodyInstance = mats[0];
    mats[1] = body;                       // a shared material again
    mats[2]->SetFloat("_OutlineWidth", 0.02f);
    r->SetMaterials(mats);

    EXPECT_EQ(r->SharedMaterials()[0], bodyInstance);
    EXPECT_EQ(r->SharedMaterials()[1], body);  // shared, not yet cloned
    EXPECT_FLOAT_EQ(r->SharedMaterials()[2]->GetFloat("_OutlineWidth"), 0.02f);

    auto again = r->Materials();
    EXPECT_EQ(again[0], bodyInstance);  // still its own: not cloned a second time
    EXPECT_NE(again[1], body);          // handed out: now an instance of its own
    again[1]->color = Color::Black();
    EXPECT_NE(body->color, Color::Black());
    // Both slots descend from body, yet each has its own clone, so painting slot 1 black leaves
    // slot 0 as it was.
    EXPECT_NE(again[1], again[0]);
}

TEST_F(MeshRendererTest, AChangedCopyOfTheListCountsOnlyWhenWrittenBack) {
    MeshRenderer* r = MakeRenderer({body});
    auto mats = r->Materials();
    const MaterialPtr instance = mats[0];
    mats[0] = ring;
    // The returned vector is a copy: it now has two entries, while the renderer still counts one
    // slot.
    mats.push_back(outline);
    EXPECT_EQ(r->MaterialCount(), 1u);
    EXPECT_EQ(r->SharedMaterials()[0], instance);
}

TEST_F(MeshRendererTest, AnotherRenderersInstanceIsClonedBeforeThisRendererHandsItOut) {
    MeshRenderer* a = MakeRenderer({body});
    MeshRenderer* b = MakeRenderer({ring});
    MaterialPtr aInstance = a->GetMaterial();
    // To b this is a material like any other it was given, although it is already an instance in
    // a. Ownership goes by renderer, not by whether the material was once cloned.
    b->SetMaterial(aInstance);
    MaterialPtr bInstance = b->GetMaterial();
    EXPECT_NE(bInstance, aInstance);
    bInstance->color = Color::Red();
    EXPECT_NE(a->GetMaterial()->color, Color::Red());
}

TEST_F(MeshRendererTest, EmptySlotsHaveNoMaterial) {
    MeshRenderer* none = MakeRenderer({});
    EXPECT_EQ(none->GetMaterial(), nullptr);
    MeshRenderer* hole = MakeRenderer({nullptr, body});
    // An empty first slot yields null instead of falling through to body in slot 1, and the full
    // list keeps the hole so that indices still match the slots.
    EXPECT_EQ(hole->GetMaterial(), nullptr);
    auto mats = hole->Materials();
    EXPECT_EQ(mats[0], nullptr);
    EXPECT_NE(mats[1], body);
}

}  // namespace

// A material's version moves with every change to how it draws, by field or by named value, and
// a copy has its own; writing a value it already has is no change.
TEST_F(MeshRendererTest, AMaterialsVersionMovesWithEveryChangeToHowItDraws) {
    struct Change {
        const char* what;
        std::function<void(Material&)> write;
        bool moves;
    };
    // The rows run in order on the same material and build on each other: "texture contents" needs
    // the texture set one row earlier, and _OutlineWidth goes from absent to 0.05, then to 0, then
    // to 0 again, which is the write that must not count.
    const Change changes[] = {
        {"colour", [](Material& m) { m.color.g = 0.5f; }, true},
        {"shader", [](Material& m) { m.shader = "Unlit"; }, true},
        {"emission", [](Material& m) { m.emission = Color(0.1f, 0, 0, 0); }, true},
        {"smoothness", [](Material& m) { m.smoothness = 0.9f; }, true},
        {"blending", [](Material& m) { m.transparent = true; }, true},
        {"texture", [](Material& m) { m.texture = std::make_shared<Texture>(); }, true},
        {"texture contents", [](Material& m) { m.texture->Touch(); }, true},
        {"a new named value", [](Material& m) { m.SetFloat("_OutlineWidth", 0.05f); }, true},
        {"a named value changed", [](Material& m) { m.SetFloat("_OutlineWidth", 0.0f); }, true},
        {"a named value as it was", [](Material& m) { m.SetFloat("_OutlineWidth", 0.0f); }, false},
        {"a plane", [](Material& m) { m.SetVector("_Plane", {0, 1, 0, -2}); }, true},
        {"the name", [](Material& m) { m.name = "Renamed"; }, false},
    };
    for (const Change& c : changes) {
        const uint64_t before = body->Version();
        // Two reads with no write between them must agree, otherwise the check after the write
        // would prove nothing.
        EXPECT_EQ(body->Version(), before) << c.what;
        c.write(*body);
        EXPECT_EQ(body->Version() != before, c.moves) << c.what;
    }
    const MaterialPtr copy = body->Clone();
    EXPECT_NE(copy->Version(), body->Version());
    // The plane written by the table's second-to-last change is still on body, so the clone must
    // have carried its named values along.
    EXPECT_EQ(copy->GetVector("_Plane"), Vec4(0, 1, 0, -2));
}

TEST_F(MeshRendererTest, TheListVersionMovesWhenASlotGetsAnotherMaterial) {
    MeshRenderer* r = MakeRenderer({body, outline});
    uint64_t before = r->MaterialListVersion();
    r->Materials();  // instances made: the slots hold other materials now
    EXPECT_NE(r->MaterialListVersion(), before);
    before = r->MaterialListVersion();
    // The slots already hold this renderer's own instances, so nothing is replaced and the version
    // stays put.
    r->Materials();
    EXPECT_EQ(r->MaterialListVersion(), before);
    r->SetMaterial(ring);
    EXPECT_NE(r->MaterialListVersion(), before);
}
