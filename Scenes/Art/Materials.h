#pragma once
// The scene's own materials (everything that is not a key colour): floor, board, merge row,
// goal stands, safe box, outlines, and the colours of world texts. Made once and shared.
//
//   const Art::SceneMaterials& mats = Art::Materials();
//   renderer->SetSharedMaterials({mats.floor[(x + z) % 2]});
#include <array>

#include "Engine/Math/Color.h"
#include "Engine/Render/Material.h"

namespace Art {

// World text on keys: white figures with a dark rim, legible on every key colour.
constexpr Engine::Color KeyTextColor = Engine::Color::White();
constexpr Engine::Color KeyTextOutline{0.07f, 0.07f, 0.14f, 0.9f};
// The number on a lock's face plate.
constexpr Engine::Color LockTextColor = Engine::Color::FromHex(0x2A2E48ff);
constexpr float KeyOutlineWidth = 0.022f;
// The stuck row's warning flash on the (lit, so shaded) slot pads: the interface's coral red.
constexpr Engine::Color StuckFlashColor = Engine::Color::FromHex(0xEC3A52ff);

struct SceneMaterials {
    std::array<Engine::MaterialPtr, 2> floor;  // a checker of two warm creams
    Engine::MaterialPtr boardBase;
    Engine::MaterialPtr socketRim;
    Engine::MaterialPtr socketPit;
    Engine::MaterialPtr glass;
    Engine::MaterialPtr glassGlint;
    Engine::MaterialPtr slotPad;
    Engine::MaterialPtr tray;
    Engine::MaterialPtr pedestal;
    Engine::MaterialPtr brass;
    Engine::MaterialPtr lockPlate;
    Engine::MaterialPtr shackle;
    Engine::MaterialPtr safeSteel;
    Engine::MaterialPtr doorSteel;
    Engine::MaterialPtr cavity;
    Engine::MaterialPtr gold;
    Engine::MaterialPtr dialKnob;
    Engine::MaterialPtr dialPointer;
    Engine::MaterialPtr ground;        // white: the ground's vertices colour it
    Engine::MaterialPtr keyOutline;    // the first outline shell of a key on the board
    Engine::MaterialPtr unusedShell;   // an outline of width 0: present, never drawn
    Engine::MaterialPtr badgeBody;     // the blocked key's little padlock: dark slate
};

const SceneMaterials& Materials();

}  // namespace Art
