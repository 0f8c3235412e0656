/*
 * Assembles the safe as a tree of scene objects: body, door and effect hang under the root, and
 * the dial under the door so that it swings along. The material lists follow the submesh order set
 * in Meshes.cpp.
 */
#include "Scenes/Art/SafeVisual.h"

#include "Scenes/Art/Effects.h"
#include "Scenes/Art/Materials.h"
#include "Scenes/Art/Meshes.h"
#include "Scenes/Art/Parts.h"

namespace Art {

namespace {

using Engine::Vec3;
using S = SafeShape;

// The door's back stands just clear of the trim round the opening.
constexpr float DoorZ = -S::Depth * 0.5f - 0.07f - S::DoorThickness * 0.5f;
// This is the front of the door's raised panel, z = -0.16, where the knob's back rests.
constexpr float DialZ = -S::DoorThickness * 0.5f - 0.05f;

}  // namespace

SafeVisual MakeSafeBox(Engine::SceneObject* parent, Vec3 position) {
    const SceneMaterials& m = Materials();
    SafeVisual v;
    v.root = Parts::Child(parent, "SafeBox", position);
    Parts::Render(Parts::Child(v.root, "Body"), Meshes().safeBody, {m.safeSteel, m.brass, m.cavity, m.gold});

    // The object sits on the hinge at x = -1.25, and its mesh reaches across to 1.25.
    v.door = Parts::Child(v.root, "Door", {-S::DoorWidth * 0.5f, S::CentreY, DoorZ});
    Parts::Render(Parts::Child(v.door, "Panel"), Meshes().safeDoor, {m.doorSteel, m.brass});

    v.dial = Parts::Child(v.door, "Dial", {S::DoorWidth * 0.5f, 0, DialZ});
    Parts::Render(Parts::Child(v.dial, "Wheel"), Meshes().dial, {m.dialKnob, m.brass, m.dialPointer});

    v.effect = MakeSafeBurst(Parts::Child(v.root, "Effect", {0, S::CentreY - 0.3f, DoorZ - 0.4f}));
    return v;
}

}  // namespace Art
