#pragma once
// Physics layers of the level scenes.
namespace GameLayers {
constexpr int Cells = 8;  // board cells and merge slots: what a tap's sphere cast hits
}  // namespace GameLayers
