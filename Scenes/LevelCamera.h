#pragma once
// Builds the level camera's and the scene light's components and sets their fields:
// CameraAdjuster (its fit at start keeps the board's framing: its base size is the framed size
// the builder chose, told at the base screen shape), the noise stage and CameraController for
// the shake and the sound on focus, and SceneLight on the "Directional Light".
//
//   LevelScene::Build(level);    // frames the camera on the board
//   LevelCamera::Dress(scene);
#include "Engine/Scene/Scene.h"

namespace LevelCamera {

constexpr float ShakeAmplitude = 0.15f;  // world units at full gain
constexpr float ShakeFrequency = 12.0f;

void Dress(Engine::Scene& scene);

}  // namespace LevelCamera
