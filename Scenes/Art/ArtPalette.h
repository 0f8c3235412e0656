#pragma once
// The game's palette asset made from the art's colours: entry k is ColorTypes k with the body,
// ring and passive materials of Palette.h. Shared by every key, the goal controller and the
// level data of a run.
//
//   goals->colorScriptable = Art::Palette();
//   key->colorScriptable = Art::Palette();
#include "Scripts/Gameplay/SelectColorScriptable.h"

namespace Art {
PalettePtr Palette();
}  // namespace Art
