#pragma once
// A sprite drawn in the scene as a quad in the transform's x-y plane, `size` world units.
#include <memory>

#include "Engine/Math/Color.h"
#include "Engine/Math/Math.h"
#include "Engine/Scene/Component.h"

namespace Engine {

struct Sprite;

class SpriteRenderer : public Component {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    Vec2 size{1.0f, 1.0f};
    bool billboard = false;  // face the camera
};

}  // namespace Engine
