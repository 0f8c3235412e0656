/*
 * Keeps the shared colour asset in one LevelLook, built on first use.
 */
#include "Scenes/LevelLook.h"

#include "Scenes/Art/ColorScriptable.h"

ColorScriptablePtr LevelLook::MakeColorScriptable() { return Art::ColorScriptable(); }

const LevelLook& LevelLook::Get() {
    static const LevelLook look{MakeColorScriptable()};
    return look;
}
