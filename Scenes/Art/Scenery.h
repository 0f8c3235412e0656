#pragma once
// The scene around the play: a warm directional light with soft shadows, a ground under
// everything shaded from a lit middle to darker edges, and the camera's clear colour matching
// the ground's rim, so the background reads as one soft gradient at any screen shape.
//
//   Art::MakeSceneLight(nullptr);                 // "Directional Light"
//   Art::MakeGround(nullptr, {6.5f, 0, 14.0f});   // centred under the play area
//   Art::DressCamera(*camera);
#include "Engine/Math/Color.h"
#include "Engine/Math/Math.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Scene/SceneObject.h"

namespace Art {

constexpr Engine::Color BackgroundColor = Engine::Color::FromHex(0x22264Fff);

Engine::Light* MakeSceneLight(Engine::SceneObject* parent);
// The ground at GroundY, its brightest spot at `centre` (x and z; y is ignored).
Engine::MeshRenderer* MakeGround(Engine::SceneObject* parent, Engine::Vec3 centre);
void DressCamera(Engine::Camera& camera);

}  // namespace Art
