#include "Scenes/Art/GoalVisual.h"

#include <string>

#include "Scenes/Art/Effects.h"
#include "Scenes/Art/Materials.h"
#include "Scenes/Art/Meshes.h"
#include "Scenes/Art/Palette.h"
#include "Scenes/Art/Parts.h"

namespace Art {

namespace {

using Engine::Vec3;
using G = GoalShape;

constexpr float PlateFront = G::LockDepth * 0.5f + 0.025f;  // the face plate's front
constexpr float TextSize = 0.3f;
constexpr float ShackleY = G::LockHeight * 0.5f - 0.04f;
constexpr Vec3 FirstWaypoint{0.0f, 2.6f, -1.2f};
// A key's face turned to the lock's face: the key's up (its face) along the lock's outward normal.
constexpr float KeyPitchOnLock = LockLean - 90.0f;
constexpr float KeyGap = 0.04f;

}  // namespace

GoalVisual MakeGoalVisual(Engine::SceneObject* goal, int value) {
    const SceneMaterials& m = Materials();
    GoalVisual v;
    Parts::Render(Parts::Child(goal, "Pedestal"), Meshes().pedestal, {m.pedestal, m.brass});

    v.lock = Parts::Child(goal, "Lock", {0, G::LockY, 0});
    Engine::SceneObject* model = Parts::Child(v.lock, "Body", Vec3(0.0f), {LockLean, 0, 0});
    v.renderer = Parts::Render(model, Meshes().lockBody, {MaterialsOf(value).body, m.lockPlate});

    auto* text = Parts::Child(model, "Value", {0, -0.02f, -PlateFront - 0.005f})->AddComponent<Engine::TextMesh>();
    text->text = std::to_string(value);
    text->size = TextSize;
    text->color = LockTextColor;
    v.valueText = text;

    v.shackle = Parts::Child(model, "Shackle", {0, ShackleY, 0});
    Parts::Render(v.shackle, Meshes().shackle, {m.shackle});

    // Waypoints in the goal's space: high in front, then on the lock's face.
    const Engine::Quat lean = Engine::QuatFromEuler({LockLean, 0, 0});
    const Vec3 onFace = Vec3(0, G::LockY, 0) + lean * Vec3(0, -0.02f, -(PlateFront + KeyGap));
    v.firstWaypoint = Parts::Child(goal, "First", FirstWaypoint, {KeyPitchOnLock, 0, 0});
    v.secondWaypoint = Parts::Child(goal, "Second", onFace, {KeyPitchOnLock, 0, 0});

    v.closeEffect = MakeLockBurst(Parts::Child(goal, "CloseEffect", onFace));
    v.closeEffect->startColor = Engine::Color::White();
    return v;
}

}  // namespace Art
