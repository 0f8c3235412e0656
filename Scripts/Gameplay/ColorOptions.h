#pragma once
// One palette entry: the look of one key value (and of a goal that asks for it).
#include "Engine/Math/Color.h"
#include "Engine/Render/Material.h"
#include "Scripts/Gameplay/ColorTypes.h"

struct ColorOptions {
    Engine::Color color;  // display colour; the game reads its colours from the materials
    ColorTypes colorType = ColorTypes::ClaretRed;
    Engine::MaterialPtr normalMaterial;         // key body, goal
    Engine::MaterialPtr circleMaterial;         // ring on the key face
    Engine::MaterialPtr passiveNormalMaterial;  // passive look
};
