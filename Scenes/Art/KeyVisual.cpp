#include "Scenes/Art/KeyVisual.h"

#include <string>
#include <vector>

#include "Scenes/Art/Effects.h"
#include "Scenes/Art/GoalVisual.h"
#include "Scenes/Art/Materials.h"
#include "Scenes/Art/Meshes.h"
#include "Scenes/Art/Palette.h"
#include "Scenes/Art/Parts.h"
#include "Scenes/Art/ValueMarks.h"

namespace Art {

namespace {

constexpr int BodySlot = 0;
constexpr int RingSlots[] = {1, 2};
constexpr int FirstShellSlot = 4;
constexpr float TextLift = 0.006f;       // above the face, so the face never covers it
constexpr float TrailHeight = 0.18f;
constexpr float BurstHeight = 0.22f;
constexpr float FaceUp = 90.0f;          // pitch that lays a text (facing -z) on a face looking up
// The padlock of a blocked key, on the face's near right corner, leaning to the camera: large
// enough to read on the smallest key of a wide board.
constexpr float BadgeScale = 0.4f;
constexpr Engine::Vec3 BadgeAt{0.34f, KeyTopY + 0.02f, -0.33f};

BlockedMark* AddBlockedMark(Engine::SceneObject* key, Engine::MeshRenderer* renderer, int value, bool passive) {
    const SceneMaterials& scene = Materials();
    Engine::SceneObject* badge = Parts::Child(key, "BlockedMark", BadgeAt);
    badge->GetTransform().localScale = Engine::Vec3(BadgeScale);
    Engine::SceneObject* model = Parts::Child(badge, "Padlock", {0, GoalShape::LockHeight * 0.5f, 0}, {LockLean, 0, 0});
    Parts::Render(model, Meshes().lockBody, {scene.badgeBody, scene.badgeBody}, false);
    Parts::Render(Parts::Child(model, "Shackle", {0, GoalShape::LockHeight * 0.5f - 0.04f, 0}), Meshes().shackle,
                  {scene.shackle}, false);
    badge->SetActive(passive);
    auto* mark = key->AddComponent<BlockedMark>();
    mark->keyRenderer = renderer;
    mark->passiveBody = MaterialsOf(value).passive;
    mark->badge = badge;
    return mark;
}

}  // namespace

KeyVisual MakeKeyVisual(Engine::SceneObject* key, int value, bool passive) {
    const KeyMaterials& look = MaterialsOf(value);
    const SceneMaterials& scene = Materials();
    std::vector<Engine::MaterialPtr> materials(KeyMaterialSlots, scene.unusedShell);
    materials[BodySlot] = passive ? look.passive : look.body;
    for (int slot : RingSlots) materials[slot] = passive ? look.passiveRing : look.ring;
    // A see-through key would show its dark shell from inside: glass goes without.
    if (value != GlassValue) materials[FirstShellSlot] = scene.keyOutline;

    KeyVisual v;
    v.renderer = Parts::Render(key, KeyMeshFor(value), std::move(materials));
    key->AddComponent<ValueMark>()->renderer = v.renderer;

    auto* text = Parts::Child(key, "Value", {0, KeyTopY + TextLift, 0}, {FaceUp, 0, 0})->AddComponent<Engine::TextMesh>();
    text->text = std::to_string(value);
    text->size = KeyTextSize;
    text->color = KeyTextColor;
    text->outlineColor = KeyTextOutline;
    text->outlineWidth = 0.1f;
    v.valueText = text;

    v.trail = MakeKeyTrail(Parts::Child(key, "Trail", {0, TrailHeight, 0}));
    v.trail->startColor = v.trail->endColor = KeyColor(value);
    v.mergeEffect = MakeMergeBurst(Parts::Child(key, "MergeEffect", {0, BurstHeight, 0}));
    v.mergeEffect->startColor = KeyColor(value);
    v.blockedMark = AddBlockedMark(key, v.renderer, value, passive);
    return v;
}

}  // namespace Art
