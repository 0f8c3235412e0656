#pragma once
// The safe box: a steel strongbox on four feet with brass trim, gold inside, a heavy door that
// hangs on its left edge and swings open towards the camera, and a three-spoked dial on the door.
//
//   Art::SafeVisual safe = Art::MakeSafeBox(nullptr, {6.5f, 0, 23.9f});
//   goals->safeBoxDoor = safe.door;  goals->safeBoxRotate = safe.dial;
//   goals->safeBoxEffect = safe.effect;
//
// `door` turns about its local y (the hinge): (0, 120, 0) is wide open. `dial` turns about its
// local z: (0, 0, 270) is three quarters of a turn. Both start unturned.
#include "Engine/Math/Math.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Scene/SceneObject.h"

namespace Art {

struct SafeVisual {
    Engine::SceneObject* root = nullptr;
    Engine::SceneObject* door = nullptr;
    Engine::SceneObject* dial = nullptr;
    Engine::ParticleSystem* effect = nullptr;
};

// The safe's front looks to -z (towards the level camera); `position` is the middle of its base
// at board height, as the goal stands stand.
SafeVisual MakeSafeBox(Engine::SceneObject* parent, Engine::Vec3 position);

}  // namespace Art
