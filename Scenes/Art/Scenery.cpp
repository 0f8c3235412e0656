#include "Scenes/Art/Scenery.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "Scenes/Art/Materials.h"
#include "Scenes/Art/Meshes.h"
#include "Scenes/Art/Parts.h"
#include "Scenes/Art/Shapes.h"
#include "Engine/Render/Texture.h"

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

// A quilt of soft diamonds over the ground, a shade lighter than the seams between them, so the
// floor reads as a surface and not as a flat colour. Multiplied with the vertex gradient. The
// picture is one diamond's square, repeated over the ground (a picture of the whole ground
// would hold the same square thirty times over, in 4 MB).
constexpr float QuiltCell = 3.0f;  // world units from one diamond to the next
constexpr int QuiltPixels = 64;    // a side of one repeat, QuiltCell world units
constexpr float QuiltSeam = 0.92f;  // brightness of the seams

// Painted when the ground is first drawn: a run without a window never makes its pixels.
std::shared_ptr<Engine::Texture> QuiltTexture() {
    auto texture = Engine::Texture::Painted(QuiltPixels, QuiltPixels, "Ground Quilt", [](Engine::Texture& texture) {
        for (int y = 0; y < QuiltPixels; ++y)
            for (int x = 0; x < QuiltPixels; ++x) {
                // Distance to the nearest diamond's edge, in cell units: 0 on a seam, 0.5 in a middle.
                const float u = (x + y) / static_cast<float>(QuiltPixels), v = (x - y) / static_cast<float>(QuiltPixels);
                const float du = std::abs(u - std::round(u)), dv = std::abs(v - std::round(v));
                const float inside = std::clamp((std::min(du, dv) - 0.03f) / 0.06f, 0.0f, 1.0f);
                const float k = QuiltSeam + (1.0f - QuiltSeam) * inside;
                texture.SetPixel(x, y, Color(k, k, k, 1.0f));
            }
    });
    texture->repeat = true;
    return texture;
}

// The ground's colours run from its middle to the background at its rim.
Color GroundColour(float u, float v) {
    const float dx = (u - 0.5f) * GroundSize, dz = (v - 0.5f) * GroundSize;
    // Stretched along z: the play area is tall.
    const float d = std::sqrt(dx * dx + dz * dz * 0.45f) / GroundFalloff;
    const float t = std::clamp(d, 0.0f, 1.0f);
    const float far = std::clamp(0.5f + dz / GroundFalloff * 0.5f, 0.0f, 1.0f);
    const Color middle = Engine::Lerp(GroundMiddle, GroundFar, far);
    return Engine::Lerp(middle, BackgroundColor, t * t * (3.0f - 2.0f * t));
}

std::shared_ptr<Engine::Mesh> GroundMesh() {
    static const auto mesh = [] {
        auto plane = Shapes::ShadedPlane(GroundSize, GroundSize, GroundSteps, GroundSteps, GroundColour);
        // The quilt repeats once every QuiltCell world units.
        for (Engine::Vec2& uv : plane->uvs) uv *= GroundSize / QuiltCell;
        return plane;
    }();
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
    static const Engine::MaterialPtr quilted = [] {
        Engine::MaterialPtr m = Materials().ground->Clone();
        m->texture = QuiltTexture();
        return m;
    }();
    return Parts::Render(Parts::Child(parent, "Ground", {centre.x, GroundY, centre.z}), GroundMesh(), {quilted}, false);
}

void DressCamera(Engine::Camera& camera) { camera.backgroundColor = BackgroundColor; }

}  // namespace Art
