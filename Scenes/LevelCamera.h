#pragma once
// How a level is framed, and the level camera's and the scene light's components.
//
// Framing: a wide board gets the room it needs. Its keys (numbers and padlocks with them) grow
// inside their cells until a key is a set share of the screen's width, the margins at the sides
// narrow, and the goal stands and the safe stand smaller and closer to the row, so the board,
// not the prize, fills the screen.
//
//   const LevelCamera::Framing f = LevelCamera::FramingFor(columnsSpanned);  // margins, props
//   ... frame the camera ...
//   const LevelCamera::Pieces p = LevelCamera::PiecesFor(viewWidth);         // keys, numbers
//   keyObject->GetTransform().localScale = Engine::Vec3(p.keyScale);
//
// Dress builds the level camera's and the scene light's components and sets their fields:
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

// A key at least this share of the screen's width: 47 px of a 540 px screen, what a finger and
// an eye need of the smallest key.
constexpr float KeyScreenShare = 47.0f / 540.0f;
constexpr int WideBoardColumns = 9;
constexpr float SideMargin = 0.4f;       // world units beside the widest part
constexpr float WideSideMargin = 0.12f;  // a wide board runs nearly to the screen's edges
constexpr float WidePropScale = 0.8f;    // goal stands and safe beside a wide board
constexpr float MaxKeyScale = 1.18f;     // a key still sits inside its 0.94 tile
// A number's height at least this share of the screen's width: 18.5 px of 540. It lies on the
// key's face, so the camera's pitch shortens it.
constexpr float NumberScreenShare = 18.5f / 540.0f;
constexpr float MaxNumberScale = 1.35f;  // "10" still fits inside the ring

struct Framing {
    float propScale = 1.0f;  // of the goal stands and the safe, and of their distance from the row
    float sideMargin = SideMargin;
};

// The framing of a board whose cells span `columns` columns.
Framing FramingFor(int columns);

struct Pieces {
    float keyScale = 1.0f;     // of a key piece, about its foot
    float numberScale = 1.0f;  // of the number on its face, within the key
};

// The pieces' sizes once the camera shows `viewWidth` world units across the screen.
Pieces PiecesFor(float viewWidth);

void Dress(Engine::Scene& scene);

}  // namespace LevelCamera
