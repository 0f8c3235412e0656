#pragma once
// The look of board cells and merge slots. Each cell kind has its own piece, made as the cell's
// visual child (the object a landing dips) with the renderer whose first material the flashes
// tint; a block of the board's body goes under every cell that exists, so neighbouring cells
// join into one board.
//
//   Art::CellVisual v = Art::MakeFloorVisual(cellObject, x, z);   // a Key cell
//   grid->childSceneObject = v.child;  grid->meshRenderer = v.renderer;
//   Art::MakeBoardBase(cellObject);
//
//   Key floor: a bevelled cream tile (two shades in a checker); Empty: a dark socket;
//   Clear: a raised block of glass; None: nothing at all (a gap in the board).
#include "Engine/Math/Math.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Scene/SceneObject.h"

namespace Art {

struct CellVisual {
    Engine::SceneObject* child = nullptr;
    Engine::MeshRenderer* renderer = nullptr;  // none for a gap
};

CellVisual MakeFloorVisual(Engine::SceneObject* cell, int x, int z);
CellVisual MakeSocketVisual(Engine::SceneObject* cell);
CellVisual MakeGlassVisual(Engine::SceneObject* cell, int x, int z);
CellVisual MakeGapVisual(Engine::SceneObject* cell);
// The block of the board's body under a cell (not part of its visual child: it never dips).
Engine::MeshRenderer* MakeBoardBase(Engine::SceneObject* cell);

// A merge slot's pad, top at the slot's origin; its colour is what the red and white flashes
// start from.
CellVisual MakeSlotVisual(Engine::SceneObject* slot);
// The tray under a merge row of `slots` slots, centred on `centre` (the row's middle).
Engine::MeshRenderer* MakeRowTray(Engine::SceneObject* parent, Engine::Vec3 centre, int slots);

}  // namespace Art
