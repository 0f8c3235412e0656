/*
 * Builds a small showcase scene in code: boxes with different materials, a trail, particles, a
 * coin sprite and text, under a fixed camera and one directional light. BuildPlaceholderScene
 * places the objects, using AddBox for the solids and MakeCoinSprite for a texture painted pixel
 * by pixel, and ends with AddInterface for the screen overlay. Orbit holds the only per-frame code
 * here; the rest is set once. Heights are chosen against the floor's top at y = 0, so moving the
 * floor means moving the boxes too.
 */
#include "Main/PlaceholderScene.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "Engine/Render/Camera.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/TextMesh.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TrailRenderer.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Time/Time.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"

namespace Strongbox {

using namespace Engine;

namespace {

constexpr Color Background = Color::FromHex(0x2b3a55ff);
constexpr Color FloorColor = Color::FromHex(0xe9e4d8ff);
constexpr float CameraPitch = 52.0f;
constexpr float OrbitRadius = 2.2f;
constexpr float OrbitSpeed = 90.0f;  // degrees per second

// A box of the given size centred on the origin, one quad per face so the edges stay sharp.
std::shared_ptr<Mesh> MakeBox(Vec3 size) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "box";
    // The corner directions below run from -1 to 1, so half the size gives the full extent: a
    // height of 1.8 spans -0.9 to 0.9.
    const Vec3 h = size * 0.5f;
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3& n : normals) {
        // Two axes across the face, chosen so that u x v = n (counter-clockwise seen from outside).
        const Vec3 u = std::abs(n.y) > 0.5f ? Vec3(n.y, 0, 0) * -1.0f : Vec3(-n.z, 0, n.x);
        const Vec3 v = glm::cross(n, u);
        // Taken before the four pushes, so a face's indices point at its own vertices: 0 for the
        // first face, 4 for the second, 20 for the last.
        const auto base = static_cast<uint32_t>(mesh->positions.size());
        const Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const Vec2& c : corners) {
            // n, u and v lie along different axes, so each component of the sum is 1 or -1 before
            // scaling.
            mesh->positions.push_back((n + u * c.x + v * c.y) * h);
            mesh->normals.push_back(n);
            mesh->uvs.push_back(c * 0.5f + 0.5f);
        }
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh->indices.push_back(base + i);
    }
    return mesh;
}

// The position is the box's centre, so a box rests on the floor when its y is half its height.
// Each call builds a mesh of its own.
SceneObject* AddBox(const char* name, Vec3 position, Vec3 size, std::vector<MaterialPtr> materials) {
    SceneObject* box = SceneObject::Create(name);
    box->GetTransform().localPosition = position;
    auto* renderer = box->AddComponent<MeshRenderer>();
    renderer->mesh = MakeBox(size);
    renderer->SetSharedMaterials(std::move(materials));
    return box;
}

// A round coin picture: a gold disc with a darker rim.
std::shared_ptr<Sprite> MakeCoinSprite() {
    constexpr int Size = 64;
    auto texture = std::make_shared<Texture>(Size, Size);
    texture->name = "coin";
    const float centre = (Size - 1) * 0.5f;
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            // Distance from the middle as a share of the 31.5 pixel radius: (31, 31) gives about
            // 0.02 and is gold, (1, 31) gives 0.97 and falls in the rim, (0, 0) gives 1.41 and
            // stays clear.
            const float d = std::hypot(x - centre, y - centre) / centre;
            const Color gold = d < 0.78f ? Color::FromHex(0xf7c948ff) : Color::FromHex(0xd69e2eff);
            texture->SetPixel(x, y, d <= 1.0f ? gold : Color::Clear());
        }
    return Sprite::Whole(texture, "coin");
}

// Turns its object on a circle around where it started, so its trail has a path to show.
class Orbit : public Component {
protected:
    void OnStart() override { centre_ = GetTransform().localPosition; }
    void OnUpdate() override {
        // Taken from the clock rather than summed per frame, so uneven frames add no drift; at 90
        // degrees per second a circle takes 4 seconds.
        const float angle = static_cast<float>(Time::Now()) * OrbitSpeed * Deg2Rad;
        // Overwrites the position outright, so moving the object from elsewhere after the start
        // does not last. The zero y offset keeps its height.
        GetTransform().localPosition = centre_ + Vec3(std::cos(angle), 0, std::sin(angle)) * OrbitRadius;
    }

private:
    Vec3 centre_{0.0f};
};

void AddInterface() {
    SceneObject* root = SceneObject::Create("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();

    SceneObject* band = SceneObject::Create("Band", &root->GetTransform());
    auto* bandRect = band->AddComponent<RectTransform>();
    // Both anchors sit on the parent's top edge and span its width, so a sizeDelta of 0 across
    // keeps that width, 260 is the height, and the top pivot hangs the band downwards.
    bandRect->SetAnchors({0, 1}, {1, 1});
    bandRect->pivot = {0.5f, 1};
    bandRect->sizeDelta = {0, 260};
    bandRect->SetAnchoredPosition({0, 0});
    band->AddComponent<Image>()->color = Color::FromHex(0x00000066);

    SceneObject* title = SceneObject::Create("Title", &band->GetTransform());
    auto* titleRect = title->AddComponent<RectTransform>();
    titleRect->StretchToParent();
    auto* text = title->AddComponent<Text>();
    text->text = "Placeholder scene";
    text->fontSize = 84;
    text->color = Color::White();
    text->outlineColor = Color::FromHex(0x1a2233ff);
}

}  // namespace

void BuildPlaceholderScene(Scene&) {
    SceneObject* cameraObject = SceneObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    // From a height of 12, a pitch of 52 degrees reaches the floor 12 / tan(52) = 9.4 further
    // along z, at about z = -0.1, which centres the view near the origin.
    cameraObject->GetTransform().localPosition = {0, 12, -9.5f};
    cameraObject->GetTransform().SetLocalEulerAngles({CameraPitch, 0, 0});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 8.0f;
    camera->backgroundColor = Background;

    SceneObject* lightObject = SceneObject::Create("Directional Light");
    lightObject->GetTransform().SetLocalEulerAngles({55, -35, 0});
    auto* light = lightObject->AddComponent<Light>();
    // Only the presence of a variable counts, so even an empty value switches it on; NOSHADOW wins
    // when both are set.
    light->shadows = getenv("NOSHADOW") ? ShadowMode::None : getenv("HARD") ? ShadowMode::Hard : ShadowMode::Soft;
    light->intensity = 0.6f;

    // The floor only receives: nothing lies below it to shade.
    SceneObject* floor = AddBox("Floor", {0, -0.1f, 0}, {9, 0.2f, 14}, {Material::Make(getenv("FLOORUNLIT") ? "Unlit" : "Lit", FloorColor, "Floor")});
    floor->GetComponent<MeshRenderer>()->castShadows = false;
    AddBox("Red box", {-2.2f, 0.6f, -1.5f}, {1.2f, 1.2f, 1.2f}, {Material::Make("Lit", Color::FromHex(0xe5484dff))});

    auto outline = Material::Make("Outline", Color::FromHex(0x111111ff), "Outline");
    outline->SetFloat("_OutlineWidth", 0.07f);
    AddBox("Outlined box", {0.2f, 0.6f, -2.5f}, {1.2f, 1.2f, 1.2f},
           {Material::Make("Lit", Color::FromHex(0x3e8ef7ff)), outline});

    auto clipped = Material::Make("Clipped", Color::FromHex(0x46a758ff), "Clipped");
    clipped->SetVector("_Plane", {0, -1, 0, 1.0f});  // keeps what lies below y = 1
    // The box spans y = 0 to 1.8, so the plane takes off its top 0.8.
    AddBox("Cut box", {2.4f, 0.9f, -1.0f}, {1.2f, 1.8f, 1.2f}, {clipped});

    auto glass = Material::Make("Lit", Color::FromHex(0xf5d90a99), "Glass");
    glass->transparent = true;
    AddBox("Glass box", {-0.6f, 0.7f, 1.8f}, {1.4f, 1.4f, 1.4f}, {glass});

    AddBox("Unlit box", {2.0f, 0.4f, 2.6f}, {0.8f, 0.8f, 0.8f}, {Material::Make("Unlit", Color::FromHex(0xff8b3eff))});

    // With its centre at 0.3 and a height of 0.4, it floats 0.1 above the floor while it circles.
    SceneObject* runner = AddBox("Runner", {0, 0.3f, 0.2f}, {0.4f, 0.4f, 0.4f},
                                 {Material::Make("Lit", Color::FromHex(0x8e4ec6ff))});
    runner->AddComponent<Orbit>();
    auto* trail = runner->AddComponent<TrailRenderer>();
    trail->startColor = Color::FromHex(0xc084fcff);
    trail->endColor = Color::FromHex(0xc084fc00);
    trail->time = 0.6f;
    trail->startWidth = 0.35f;

    SceneObject* fountain = SceneObject::Create("Sparkles");
    // Just above the red box, whose top is at 0.6 + 0.6 = 1.2.
    fountain->GetTransform().localPosition = {-2.2f, 1.4f, -1.5f};
    auto* sparkles = fountain->AddComponent<ParticleSystem>();
    sparkles->loop = true;
    sparkles->playOnStart = true;
    sparkles->burstCount = 0;
    sparkles->rate = 40;
    sparkles->startSpeed = 2.5f;
    sparkles->spreadAngle = 35;
    sparkles->startSize = 0.25f;
    sparkles->startColor = Color::FromHex(0xffe066ff);

    SceneObject* coin = SceneObject::Create("Coin");
    coin->GetTransform().localPosition = {2.0f, 1.6f, 2.6f};
    auto* sprite = coin->AddComponent<SpriteRenderer>();
    sprite->sprite = MakeCoinSprite();
    sprite->size = {0.9f, 0.9f};
    sprite->billboard = true;

    SceneObject* title = SceneObject::Create("World title");
    // Raised slightly off the floor's top, since text in the same plane would flicker against it.
    title->GetTransform().localPosition = {0, 0.05f, 4.6f};
    title->GetTransform().SetLocalEulerAngles({90, 0, 0});  // lying on the floor, read from the camera
    auto* worldText = title->AddComponent<TextMesh>();
    worldText->text = "Strongbox";
    worldText->size = 0.9f;
    worldText->color = Color::FromHex(0x2b3a55ff);

    AddInterface();
}

}  // namespace Strongbox
