#pragma once
// The look of a level scene: the palette of key values, and the meshes and materials the
// level builder gives the board, the keys, the merge row, the goals and the safe box. Made once
// per run and shared by every level scene (renderers make their own copies of a material
// before changing it).
//
//   const LevelLook& look = LevelLook::Get();
//   renderer->mesh = look.tile;  renderer->SetSharedMaterials({look.floor[0]});
#include <array>
#include <memory>

#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "Scripts/Board/GridStates.h"
#include "Scripts/Gameplay/SelectColorScriptable.h"

struct LevelLook {
    // Eleven entries, ClaretRed .. Glass, each with its body, ring and passive materials.
    PalettePtr palette;

    std::shared_ptr<Engine::Mesh> tile;     // a floor tile, top at y = 0
    std::shared_ptr<Engine::Mesh> block;    // an Empty cell: a low stone block
    std::shared_ptr<Engine::Mesh> key;      // submeshes: 0 body, 1 and 2 rings, 3 outline shell
    std::shared_ptr<Engine::Mesh> slotPad;  // a merge slot
    std::shared_ptr<Engine::Mesh> rowBase;  // the tray under the merge row
    std::shared_ptr<Engine::Mesh> goalBase;
    std::shared_ptr<Engine::Mesh> lockBody;
    std::shared_ptr<Engine::Mesh> shackle;
    std::shared_ptr<Engine::Mesh> safeBody;
    std::shared_ptr<Engine::Mesh> safeDoor;
    std::shared_ptr<Engine::Mesh> dial;
    std::shared_ptr<Engine::Mesh> unitBox;  // scaled into the ground, frames, bars and handles

    std::array<Engine::MaterialPtr, 2> floor;  // checkered floor
    Engine::MaterialPtr emptyCell;
    Engine::MaterialPtr clearCell;
    Engine::MaterialPtr slot;
    Engine::MaterialPtr rowBaseMaterial;
    Engine::MaterialPtr goalBaseMaterial;
    Engine::MaterialPtr shackleMaterial;
    Engine::MaterialPtr safeMaterial;
    Engine::MaterialPtr doorMaterial;
    Engine::MaterialPtr dialMaterial;
    Engine::MaterialPtr groundMaterial;
    Engine::MaterialPtr safeInside;
    Engine::MaterialPtr gold;
    Engine::MaterialPtr keyShadowShell;  // odd shell slots: an outline of width 0, never seen
    std::array<Engine::MaterialPtr, 7> keyOutline;  // shell slots 4, 6, ..., 16

    static const LevelLook& Get();
    // The palette alone (tests and tools need no meshes).
    static PalettePtr MakePalette();
};
