#pragma once
// The picture an authoring tool shows for one direction (authoring data).
#include <memory>

#include "Engine/Render/Texture.h"
#include "Demos/Road/DirectionOption.h"

struct GridDirection {
    DirectionOption directionOption = DirectionOption::Up;
    std::shared_ptr<Engine::Texture> texture;
};
