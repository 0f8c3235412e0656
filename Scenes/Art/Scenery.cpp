#include "Scenes/Art/Scenery.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "Scenes/Art/Materials.h"
#include "Scenes/Art/Meshes.h"
#include "Scenes/Art/Parts.h"
#include "Scenes/Art/Shapes.h"

namespace Art {

namespace {

using Engine::Color;
using Engine::Vec3;

// From above, over the camera's left shoulder, so shadows fall up the screen and a little right.
constexpr Vec3 LightEuler{50.0f, 28.0f, 0.0f};
constexpr Color LightColor = Color::FromHex(0xFFF4E6ff);
constexpr float LightIntensity = 0.72f;
constexpr Color Ambient{0.42f, 0.43f, 0.52f, 1.0f};
constexpr float ShadowStrength = 0.5f;

constexpr float GroundSize = 90.0f;
constexpr int GroundSteps = 36;
constexpr Color GroundMiddle = Color::FromHex(0x6F7FDBff);
constexpr Color GroundFar = Color::FromHex(0x8C6FD6ff);  // up the screen: a warmer violet
constexpr float GroundFalloff = 19.0f;  // world units from the middle to the rim colour

std::shared_ptr<Engine::Mesh> GroundMesh() {
    static const auto mesh = Shapes::ShadedPlane(GroundSize, GroundSize, GroundSteps, GroundSteps, [](float u, float v) {
        const float dx = (u - 0.5f) * GroundSize, dz = (v - 0.5f) * GroundSize;
        // Stretched along z: the play area is tall.
        const float d = std::sqrt(dx * dx + dz * dz * 0.45f) / GroundFalloff;
        const float t = std::clamp(d, 0.0f, 1.0f);
        const float far = std::clamp(0.5f + dz / GroundFalloff * 0.5f, 0.0f, 1.0f);
        const Color middle = Engine::Lerp(GroundMiddle, GroundFar, far);
        return Engine::Lerp(middle, BackgroundColor, t * t * (3.0f - 2.0f * t));
    });
    return mesh;
}

}  // namespace

Engine::Light* MakeSceneLight(Engine::SceneObject* parent) {
    Engine::SceneObject* o = Parts::Child(parent, "Directional Light", Vec3(0.0f), LightEuler);
    auto* light = o->AddComponent<Engine::Light>();
    light->type = Engine::LightType::Directional;
    light->color = LightColor;
    light->intensity = LightIntensity;
    light->ambient = Ambient;
    light->shadows = Engine::ShadowMode::Soft;
    light->shadowStrength = ShadowStrength;
    return light;
}

Engine::MeshRenderer* MakeGround(Engine::SceneObject* parent, Vec3 centre) {
    Engine::MeshRenderer* r =
        Parts::Render(Parts::Child(parent, "Ground", {centre.x, GroundY, centre.z}), GroundMesh(), {Materials().ground}, false);
    return r;
}

void DressCamera(Engine::Camera& camera) { camera.backgroundColor = BackgroundColor; }

}  // namespace Art
