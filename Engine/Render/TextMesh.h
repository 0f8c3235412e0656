#pragma once
// World-space text: drawn in the scene at its transform, facing along the transform's -z
// (towards a camera that looks along +z), `size` world units tall, centred.
#include <string>

#include "Engine/Math/Color.h"
#include "Engine/Scene/Component.h"

namespace Engine {

class TextMesh : public Component {
public:
    std::string text;
    Color color = Color::White();
    float size = 0.5f;  // cap height in world units
    bool bold = true;
    Color outlineColor = Color::Clear();  // alpha 0: no outline
    float outlineWidth = 0.08f;           // fraction of the size
};

}  // namespace Engine
