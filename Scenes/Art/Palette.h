#pragma once
// The eleven key colours, one per key value (ClaretRed 0 .. Glass 10), and the three materials
// each value wears: the key body (also the goal lock asking for it), the ring on the key face,
// and the passive look of a key that cannot be taken yet: the same hue, darker and a little
// softer, with a dark ring where a free key has a light one.
//
//   Engine::Color red = Art::KeyColor(0);                 // ClaretRed
//   const Art::KeyMaterials& m = Art::MaterialsOf(4);     // Purple: m.body, m.ring, m.passive
//
// The colours differ in hue and in lightness, and every key and lock also shows its number, so
// the game reads without colour vision. Glass (10) is a pale, see-through cyan-white.
#include <array>
#include <string_view>

#include "Engine/Math/Color.h"
#include "Engine/Render/Material.h"

namespace Art {

constexpr int PaletteSize = 11;
constexpr int GlassValue = 10;

struct KeyMaterials {
    Engine::MaterialPtr body;
    Engine::MaterialPtr ring;
    Engine::MaterialPtr passive;
    Engine::MaterialPtr passiveRing;  // the ring of a key made passive (the art's own)
};

// The display colour of a value; values outside 0..10 are clamped to the nearest entry.
Engine::Color KeyColor(int value);
std::string_view ColorName(int value);
// Shared materials of a value (made once; renderers clone what they change).
const KeyMaterials& MaterialsOf(int value);

// The shades the materials are made from, for anything else that must match a key.
Engine::Color RingShade(Engine::Color body);
Engine::Color PassiveShade(Engine::Color body);
Engine::Color PassiveRingShade(Engine::Color body);

}  // namespace Art
