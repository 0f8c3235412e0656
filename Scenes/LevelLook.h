#pragma once
// The look of a level scene. Its meshes, materials and effects come from the art module
// (Scenes/Art/); what stays here is the colour asset the game's components are given, so tests and
// tools reach it without the art's headers.
//
//   const LevelLook& look = LevelLook::Get();
//   key->colorScriptable = look.colorScriptable;
#include "Scripts/Gameplay/SelectColorScriptable.h"

struct LevelLook {
    // Eleven entries, ClaretRed .. Glass, each with its body, ring and passive materials.
    ColorScriptablePtr colorScriptable;

    static const LevelLook& Get();
    // The colour asset alone (shared: the same asset every time).
    static ColorScriptablePtr MakeColorScriptable();
};
