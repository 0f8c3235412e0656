#pragma once
// The look of a goal stand: a stone pedestal carrying a padlock in the colour of the value it
// asks for, the number on a cream plate on its face and a steel shackle on top. The lock leans
// back towards the level camera so its number reads from above.
//
//   Art::GoalVisual look = Art::MakeGoalVisual(goalObject, 4);
//   goal->meshRenderer = look.renderer;   goal->targetText = look.valueText;
//   goal->childObject = look.lock;        goal->lockObject = look.shackle;
//   goal->firstTransform = look.firstWaypoint;  goal->secondTransform = look.secondWaypoint;
//   goal->closeEffect = look.closeEffect;
//
// `lock` keeps an unturned local rotation (the close animation turns it back to zero); the lean
// is on its child. A key that arrives ends on the lock's face, its own number towards the camera.
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/TextMesh.h"
#include "Engine/Scene/SceneObject.h"

namespace Art {

// The level camera's pitch (degrees down from level) that faces and waypoints are made for.
constexpr float CameraPitch = 56.0f;
// How far the lock leans back towards the camera.
constexpr float LockLean = 24.0f;

struct GoalVisual {
    Engine::MeshRenderer* renderer = nullptr;  // slot 0: the value's colour
    Engine::TextMesh* valueText = nullptr;
    Engine::SceneObject* lock = nullptr;       // shown while the goal is active; carries the key
    Engine::SceneObject* shackle = nullptr;    // slides aside when the lock opens
    Engine::SceneObject* firstWaypoint = nullptr;
    Engine::SceneObject* secondWaypoint = nullptr;
    Engine::ParticleSystem* closeEffect = nullptr;
};

GoalVisual MakeGoalVisual(Engine::SceneObject* goal, int value);

}  // namespace Art
