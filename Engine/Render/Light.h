#pragma once
// A light. The scene's directional light shines along its transform's forward and may cast a
// shadow map; ShadowMode::None switches its shadows off.
#include "Engine/Math/Color.h"
#include "Engine/Scene/Component.h"

namespace Engine {

enum class LightType { Directional, Point };
enum class ShadowMode { None, Hard, Soft };

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1.0f;
    float range = 10.0f;  // point lights
    ShadowMode shadows = ShadowMode::Soft;
    float shadowStrength = 0.6f;
    Color ambient{0.45f, 0.45f, 0.5f, 1.0f};  // the directional light also sets the ambient term
};

}  // namespace Engine
