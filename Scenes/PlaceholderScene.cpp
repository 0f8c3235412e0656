/*
 * Builds a small demonstration scene in code, with its meshes, coin picture, chime and interface
 * made on the spot. BuildPlaceholderScene sets up camera and light, places the shapes through
 * AddShape, then adds the effects, the coin and the floor text, and finishes with AddInterface.
 * Two small components act once the scene runs: Orbit moves the runner so its trail shows, and
 * StartChime plays through the audio source on the camera. The button's click handler is the one
 * reaction to input.
 */
#include "Scenes/PlaceholderScene.h"

#include <cmath>
#include <memory>

#include "Engine/Audio/Audio.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshFactory.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/Procedural.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/TextMesh.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TrailRenderer.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Time/Time.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"

namespace Strongbox {

using namespace Engine;

namespace {

constexpr Color Background = Color::FromHex(0x2b3a55ff);
constexpr Color FloorColor = Color::FromHex(0xe9e4d8ff);
constexpr Color TappedColor = Color::FromHex(0xf76b15ff);
constexpr float CameraPitch = 52.0f;
constexpr float OrbitRadius = 2.2f;
constexpr float OrbitSpeed = 90.0f;  // degrees per second

// Returns the new object so that the caller can add to it, as the floor and the runner need.
// Several materials may be given for one mesh: the outlined key passes its surface and its outline
// together.
SceneObject* AddShape(const char* name, Vec3 position, std::shared_ptr<Mesh> mesh, std::vector<MaterialPtr> materials) {
    SceneObject* box = SceneObject::Create(name);
    box->GetTransform().localPosition = position;
    auto* renderer = box->AddComponent<MeshRenderer>();
    renderer->mesh = std::move(mesh);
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
            // Distance from the middle as a share of the radius, 31.5 pixels. Pixel (31, 31) gives
            // about 0.02 and is bright gold, (62, 31) gives about 0.97 and falls in the rim, and
            // the corner (0, 0) gives about 1.41 and stays clear.
            const float d = std::hypot(x - centre, y - centre) / centre;
            const Color gold = d < 0.78f ? Color::FromHex(0xf7c948ff) : Color::FromHex(0xd69e2eff);
            texture->SetPixel(x, y, d <= 1.0f ? gold : Color::Clear());
        }
    return Sprite::Whole(texture, "coin");
}

// Turns its object on a circle around where it started, so its trail has a path to show.
class Orbit : public Component {
protected:
    // The centre is read once at the start, because OnUpdate overwrites the position; reading it
    // again later would make the circle wander.
    void OnStart() override { centre_ = GetTransform().localPosition; }
    void OnUpdate() override {
        // The angle comes from the clock and isn't added up frame by frame, so the frame rate
        // can't make it drift. At 90 degrees per second a lap takes 4 seconds; at time 1 a runner
        // started at (0, 0.3, 0.2) is at (0, 0.3, 2.4).
        const float angle = static_cast<float>(Time::Now()) * OrbitSpeed * Deg2Rad;
        GetTransform().localPosition = centre_ + Vec3(std::cos(angle), 0, std::sin(angle)) * OrbitRadius;
    }

private:
    Vec3 centre_{0.0f};
};

// A soft chime when the scene starts, so the sound path is heard (and checked) too.
class StartChime : public Component {
protected:
    void OnStart() override {
        // Needs an AudioSource on the same object and stays silent without one.
        if (auto* source = GetComponent<AudioSource>()) source->PlayOneShot(AudioClip::Tone("chime", 660.0f, 0.3f, 0.25f));
    }
};

void AddInterface() {
    SceneObject* root = SceneObject::Create("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();

    SceneObject* band = SceneObject::Create("Band", &root->GetTransform());
    auto* bandRect = band->AddComponent<RectTransform>();
    // Anchored to both top corners, so the band follows the canvas's width: the 0 in sizeDelta
    // adds nothing to it and 260 is the height. The pivot on the top edge makes it hang downwards
    // from there.
    bandRect->SetAnchors({0, 1}, {1, 1});
    bandRect->pivot = {0.5f, 1};
    bandRect->sizeDelta = {0, 260};
    bandRect->SetAnchoredPosition({0, 0});
    // The last byte is the alpha: 0x66 is 102 of 255, a black at 40 percent.
    band->AddComponent<Image>()->color = Color::FromHex(0x00000066);

    SceneObject* title = SceneObject::Create("Title", &band->GetTransform());
    auto* titleRect = title->AddComponent<RectTransform>();
    titleRect->StretchToParent();
    auto* text = title->AddComponent<Text>();
    text->text = "Placeholder scene";
    text->fontSize = 84;
    text->color = Color::White();
    text->outlineColor = Color::FromHex(0x1a2233ff);

    // A nine-slice button, half see-through through its canvas group.
    SceneObject* button = SceneObject::Create("Button", &root->GetTransform());
    auto* buttonRect = button->AddComponent<RectTransform>();
    buttonRect->SetAnchors({0.5f, 0}, {0.5f, 0});
    buttonRect->sizeDelta = {640, 190};
    buttonRect->SetAnchoredPosition({0, 260});
    button->AddComponent<CanvasGroup>()->alpha = 0.9f;
    auto* face = button->AddComponent<Image>();
    face->sprite = Procedural::RoundedRect(96, 96, 40);
    // The 96-pixel picture is stretched to 640 by 190; slicing keeps the rounded corners from
    // being stretched with it.
    face->type = ImageType::Sliced;
    face->color = Color::FromHex(0x30a46cff);
    SceneObject* label = SceneObject::Create("Label", &button->GetTransform());
    label->AddComponent<RectTransform>()->StretchToParent();
    auto* labelText = label->AddComponent<Text>();
    labelText->text = "Play";
    labelText->fontSize = 90;
    // A tap turns it orange: proof that presses reach the interface.
    button->AddComponent<Button>()->onClick.AddListener([face, labelText] {
        // Both pointers are captured as they are. The face sits on the button's own object and the
        // label on its child, so they last as long as the button that calls this.
        face->color = TappedColor;
        labelText->text = "Tapped";
    });
}

}  // namespace

void BuildPlaceholderScene(Scene&) {
    SceneObject* cameraObject = SceneObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    // With this height and pitch the middle of the view meets the floor near z = -9.5 + 12 /
    // tan(52°), about -0.1, close to the floor's centre. Changing one of the three values shifts
    // the scene on screen.
    cameraObject->GetTransform().localPosition = {0, 12, -9.5f};
    cameraObject->GetTransform().SetLocalEulerAngles({CameraPitch, 0, 0});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 8.0f;
    camera->backgroundColor = Background;
    // The source has to share the camera's object with StartChime, which looks for it there.
    cameraObject->AddComponent<AudioSource>();
    cameraObject->AddComponent<StartChime>();

    SceneObject* lightObject = SceneObject::Create("Directional Light");
    lightObject->GetTransform().SetLocalEulerAngles({55, -35, 0});
    auto* light = lightObject->AddComponent<Light>();
    light->shadows = ShadowMode::Soft;
    light->intensity = 0.6f;

    // The floor only receives: nothing lies below it to shade.
    SceneObject* floor = AddShape("Floor", {0, -0.1f, 0}, MeshFactory::RoundedBox({9, 0.2f, 14}, 0.08f, 2),
                                  {Material::Make("Lit", FloorColor, "Floor")});
    floor->GetComponent<MeshRenderer>()->castShadows = false;

    const Vec3 cube{1.2f, 1.2f, 1.2f};
    // Half the cube's height is 0.6, so at y 0.6 it rests on the floor, whose top is at -0.1 + 0.1
    // = 0.
    AddShape("Red box", {-2.2f, 0.6f, -1.5f}, MeshFactory::RoundedBox(cube, 0.12f, 3),
             {Material::Make("Lit", Color::FromHex(0xe5484dff))});

    auto outline = Material::Make("Outline", Color::FromHex(0x111111ff), "Outline");
    outline->SetFloat("_OutlineWidth", 0.06f);
    AddShape("Outlined key", {0.2f, 0.3f, -2.5f}, MeshFactory::Cylinder(0.65f, 0.6f, 32),
             {Material::Make("Lit", Color::FromHex(0x3e8ef7ff)), outline});

    auto clipped = Material::Make("Clipped", Color::FromHex(0x46a758ff), "Clipped");
    // A point is kept while -y + 1 is not negative. The box below runs from y 0.02 to 1.82, so its
    // upper 0.82 is cut away and the inside shows.
    clipped->SetVector("_Plane", {0, -1, 0, 1.0f});  // keeps what lies below y = 1
    // (It stands a little above the floor, so that its open inside does not fight the floor.)
    AddShape("Cut box", {2.4f, 0.92f, -1.0f}, MeshFactory::Box({1.2f, 1.8f, 1.2f}), {clipped});

    auto glass = Material::Make("Lit", Color::FromHex(0xf5d90a99), "Glass");
    // Set alongside the colour's alpha of 0x99, which is 60 percent; this flag is what marks the
    // material as see-through.
    glass->transparent = true;
    AddShape("Glass box", {-0.6f, 0.7f, 1.8f}, MeshFactory::RoundedBox({1.4f, 1.4f, 1.4f}, 0.1f, 2), {glass});

    AddShape("Unlit ball", {2.0f, 0.45f, 2.6f}, MeshFactory::Sphere(0.45f, 24),
             {Material::Make("Unlit", Color::FromHex(0xff8b3eff))});

    SceneObject* runner = AddShape("Runner", {0, 0.3f, 0.2f}, MeshFactory::Sphere(0.25f, 16),
                                   {Material::Make("Lit", Color::FromHex(0x8e4ec6ff))});
    runner->AddComponent<Orbit>();
    auto* trail = runner->AddComponent<TrailRenderer>();
    trail->startColor = Color::FromHex(0xc084fcff);
    // The same colour as the start with alpha 0, so the tail fades out without changing hue.
    trail->endColor = Color::FromHex(0xc084fc00);
    // In 0.6 seconds the runner turns 54 degrees, which leaves a tail about 2.1 units long on a
    // circle of radius 2.2.
    trail->time = 0.6f;
    trail->startWidth = 0.35f;

    SceneObject* fountain = SceneObject::Create("Sparkles");
    fountain->GetTransform().localPosition = {-2.2f, 1.4f, -1.5f};
    auto* sparkles = fountain->AddComponent<ParticleSystem>();
    sparkles->loop = true;
    sparkles->playOnStart = true;
    // No burst: the particles come as a steady stream of 40 per second, looping from the start.
    sparkles->burstCount = 0;
    sparkles->rate = 40;
    sparkles->startSpeed = 2.5f;
    sparkles->spreadAngle = 35;
    sparkles->startSize = 0.25f;
    sparkles->startColor = Color::FromHex(0xffe066ff);
    sparkles->additive = true;

    SceneObject* coin = SceneObject::Create("Coin");
    coin->GetTransform().localPosition = {2.0f, 1.6f, 2.6f};
    auto* sprite = coin->AddComponent<SpriteRenderer>();
    sprite->sprite = MakeCoinSprite();
    sprite->size = {0.9f, 0.9f};
    sprite->billboard = true;

    SceneObject* title = SceneObject::Create("World title");
    // Raised 0.05 above the floor's top, so the flat text and the floor don't compete for the same
    // depth.
    title->GetTransform().localPosition = {0, 0.05f, 4.6f};
    title->GetTransform().SetLocalEulerAngles({90, 0, 0});  // lying on the floor, read from the camera
    auto* worldText = title->AddComponent<TextMesh>();
    worldText->text = "Strongbox";
    worldText->size = 0.75f;
    worldText->color = Color::FromHex(0x2b3a55ff);
    worldText->outlineColor = Color::White();

    AddInterface();
}

}  // namespace Strongbox
