#pragma once
// The game's colour asset (a SelectColorScriptable) made from the art's key colours: entry k is
// ColorTypes k with the body, ring and passive materials of Palette.h. One shared asset for every
// key, the goal controller and the level data of a run.
//
//   goals->colorScriptable = Art::ColorScriptable();
//   key->colorScriptable = Art::ColorScriptable();
#include "Scripts/Gameplay/SelectColorScriptable.h"

namespace Art {
ColorScriptablePtr ColorScriptable();
}  // namespace Art
