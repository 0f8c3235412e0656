/*
 * Wraps the art module's palette in one look, created on first request.
 */
#include "Scenes/LevelLook.h"

#include "Scenes/Art/ArtPalette.h"

PalettePtr LevelLook::MakePalette() { return Art::Palette(); }

const LevelLook& LevelLook::Get() {
    static const LevelLook look{MakePalette()};
    return look;
}
