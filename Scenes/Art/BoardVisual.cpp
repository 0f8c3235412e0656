/*
 * Builds the rendered pieces of the board from shared meshes and materials. The cell builders hang
 * a "Visual" child under the cell and put any extra parts below that child, so moving it moves the
 * whole piece. They return it together with the renderer to recolour, while the board base and the
 * row tray return just their renderer.
 */
#include "Scenes/Art/BoardVisual.h"

#include "Scenes/Art/Materials.h"
#include "Scenes/Art/Meshes.h"
#include "Scenes/Art/Parts.h"

namespace Art {

namespace {

const char* const VisualName = "Visual";

// The second modulo keeps the index at 0 or 1 for negative coordinates: x = -1, z = 0 gives -1,
// then 1.
int Checker(int x, int z) { return ((x + z) % 2 + 2) % 2; }

}  // namespace

CellVisual MakeFloorVisual(Engine::SceneObject* cell, int x, int z) {
    CellVisual v;
    v.child = Parts::Child(cell, VisualName);
    v.renderer = Parts::Render(v.child, Meshes().floorTile, {Materials().floor[Checker(x, z)]});
    return v;
}

CellVisual MakeSocketVisual(Engine::SceneObject* cell) {
    const SceneMaterials& m = Materials();
    CellVisual v;
    v.child = Parts::Child(cell, VisualName);
    v.renderer = Parts::Render(v.child, Meshes().socket, {m.socketRim, m.socketPit});
    return v;
}

CellVisual MakeGlassVisual(Engine::SceneObject* cell, int x, int z) {
    CellVisual v;
    v.child = Parts::Child(cell, VisualName);
    // A floor tile under the glass, so the block shows the board through it.
    Parts::Render(Parts::Child(v.child, "Floor"), Meshes().floorTile, {Materials().floor[Checker(x, z)]});
    // This renderer is the one returned, so a tint reaches the glass and leaves the floor tile and
    // the glint alone.
    v.renderer = Parts::Render(v.child, Meshes().glassBlock, {Materials().glass}, false);
    Parts::Render(Parts::Child(v.child, "Glint"), Meshes().glassGlint, {Materials().glassGlint}, false);
    return v;
}

// The renderer stays null, so callers must check it before tinting.
CellVisual MakeGapVisual(Engine::SceneObject* cell) {
    CellVisual v;
    v.child = Parts::Child(cell, VisualName);
    return v;
}

Engine::MeshRenderer* MakeBoardBase(Engine::SceneObject* cell) {
    Engine::MeshRenderer* r = Parts::Render(Parts::Child(cell, "Base"), Meshes().boardBase, {Materials().boardBase});
    return r;
}

CellVisual MakeSlotVisual(Engine::SceneObject* slot) {
    CellVisual v;
    v.child = Parts::Child(slot, "Pad");
    v.renderer = Parts::Render(v.child, Meshes().slotPad, {Materials().slotPad});
    return v;
}

Engine::MeshRenderer* MakeRowTray(Engine::SceneObject* parent, Engine::Vec3 centre, int slots) {
    return Parts::Render(Parts::Child(parent, "Tray", centre), TrayMesh(slots), {Materials().tray});
}

}  // namespace Art
