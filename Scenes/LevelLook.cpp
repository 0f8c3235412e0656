#include "Scenes/LevelLook.h"

#include <glm/gtc/matrix_transform.hpp>

#include "Engine/Render/MeshFactory.h"
#include "Scripts/Gameplay/Key.h"

using Engine::Color;
using Engine::Material;
using Engine::MaterialPtr;
using Engine::Mat4;
using Engine::Vec3;
namespace Mesh = Engine::MeshFactory;

namespace {

struct PaletteColor {
    ColorTypes type;
    uint32_t rgba;
};
// True to their names and apart from each other at a glance.
constexpr PaletteColor PaletteColors[ColorTypeCount] = {
    {ColorTypes::ClaretRed, 0x9b1b30ff}, {ColorTypes::DarkBlue, 0x1f3a93ff}, {ColorTypes::Brown, 0x8b5a2bff},
    {ColorTypes::Blue, 0x3d8ee6ff},      {ColorTypes::Purple, 0x8e44adff},   {ColorTypes::Pink, 0xf06fa8ff},
    {ColorTypes::Yellow, 0xf5d130ff},    {ColorTypes::WaterGreen, 0x48d1bfff}, {ColorTypes::Orange, 0xf39020ff},
    {ColorTypes::Green, 0x3fae49ff},     {ColorTypes::Glass, 0xcfeaf5b0},
};

constexpr float RingTint = 0.45f;     // rings: the body colour towards white
constexpr float PassiveGrey = 0.55f;  // passive look: the body colour towards grey
constexpr Color Grey{0.55f, 0.56f, 0.6f, 1.0f};

MaterialPtr Lit(Color color, const char* name, float smoothness = 0.3f) {
    MaterialPtr m = Material::Make("Lit", color, name);
    m->smoothness = smoothness;
    m->transparent = color.a < 1.0f;
    return m;
}

MaterialPtr Outline(Color color, float width, const char* name) {
    MaterialPtr m = Material::Make("Outline", color, name);
    m->SetFloat(Key::OutlineWidthProperty, width);
    m->transparent = color.a < 1.0f;
    return m;
}

Mat4 At(Vec3 offset) { return glm::translate(Mat4(1.0f), offset); }

// A round token standing on y = 0: body, a ring on its top, a band round its side, and the
// body once more as the shell the outline slots draw.
std::shared_ptr<Engine::Mesh> MakeKeyMesh() {
    constexpr float radius = 0.4f, height = 0.42f;
    auto body = Mesh::Cylinder(radius, height, 28);
    auto ring = Mesh::Torus(0.27f, 0.04f, 28, 8);
    auto band = Mesh::Tube(radius - 0.01f, radius + 0.025f, 0.07f, 28);
    return Mesh::Merge({{body, At({0, height / 2, 0}), 0},
                        {ring, At({0, height, 0}), 1},
                        {band, At({0, height * 0.55f, 0}), 2},
                        {body, At({0, height / 2, 0}), 3}},
                       "Key");
}

}  // namespace

PalettePtr LevelLook::MakePalette() {
    auto palette = std::make_shared<SelectColorScriptable>();
    for (const PaletteColor& entry : PaletteColors) {
        const Color color = Color::FromHex(entry.rgba);
        ColorOptions option;
        option.color = color;
        option.colorType = entry.type;
        option.normalMaterial = Lit(color, "KeyBody", 0.45f);
        option.circleMaterial = Lit(Engine::Lerp(color, Color::White().WithAlpha(color.a), RingTint), "KeyRing", 0.6f);
        option.passiveNormalMaterial = Lit(Engine::Lerp(color, Grey.WithAlpha(color.a), PassiveGrey), "KeyPassive");
        palette->colorOptions.push_back(option);
    }
    return palette;
}

const LevelLook& LevelLook::Get() {
    static const LevelLook look = [] {
        LevelLook l;
        l.palette = MakePalette();

        l.tile = Mesh::RoundedBox({0.96f, 0.2f, 0.96f}, 0.06f, 2);
        l.block = Mesh::RoundedBox({0.96f, 0.36f, 0.96f}, 0.08f, 2);
        l.key = MakeKeyMesh();
        l.slotPad = Mesh::RoundedBox({0.9f, 0.12f, 0.9f}, 0.08f, 3);
        l.rowBase = Mesh::RoundedBox({1.0f, 0.14f, 1.16f}, 0.1f, 3);
        l.goalBase = Mesh::Cylinder(0.62f, 0.3f, 28);
        l.lockBody = Mesh::RoundedBox({1.0f, 0.82f, 0.5f}, 0.12f, 3);
        l.shackle = Mesh::Torus(0.3f, 0.07f, 24, 8);
        l.safeBody = Mesh::RoundedBox({4.2f, 3.2f, 2.0f}, 0.18f, 3);
        l.safeDoor = Mesh::RoundedBox({3.2f, 2.5f, 0.22f}, 0.08f, 2);
        l.dial = Mesh::Cylinder(0.55f, 0.16f, 28);
        l.unitBox = Mesh::Box({1.0f, 1.0f, 1.0f});

        l.floor = {Lit(Color::FromHex(0xf3e7d3ff), "FloorLight"), Lit(Color::FromHex(0xe6d6bcff), "FloorDark")};
        l.emptyCell = Lit(Color::FromHex(0x5b6273ff), "EmptyCell");
        l.clearCell = Lit(Color::FromHex(0xbfd8e2ff), "ClearCell");
        l.slot = Lit(Color::FromHex(0x3b4252ff), "Slot");
        l.rowBaseMaterial = Lit(Color::FromHex(0x2a2f3aff), "RowBase");
        l.goalBaseMaterial = Lit(Color::FromHex(0x4c566aff), "GoalBase");
        l.shackleMaterial = Lit(Color::FromHex(0xc9ccd3ff), "Shackle", 0.8f);
        l.safeMaterial = Lit(Color::FromHex(0x6b7587ff), "Safe", 0.5f);
        l.doorMaterial = Lit(Color::FromHex(0x8a94a6ff), "SafeDoor", 0.6f);
        l.dialMaterial = Lit(Color::FromHex(0xe0b23cff), "Dial", 0.8f);
        l.groundMaterial = Lit(Color::FromHex(0x2e3440ff), "Ground", 0.1f);
        l.safeInside = Lit(Color::FromHex(0x16181fff), "SafeInside", 0.05f);
        l.gold = Lit(Color::FromHex(0xe8b830ff), "Gold", 0.9f);
        l.keyShadowShell = Outline(Color::Black(), 0.0f, "KeyShell");
        for (size_t i = 0; i < l.keyOutline.size(); ++i) {
            // Seven shells, wider and fainter outwards: a soft dark rim while the key is on the board.
            const float width = 0.012f * static_cast<float>(i + 1);
            const float alpha = 0.55f * (1.0f - static_cast<float>(i) / static_cast<float>(l.keyOutline.size()));
            l.keyOutline[i] = Outline(Color(0.08f, 0.08f, 0.12f, alpha), width, "KeyOutline");
        }
        return l;
    }();
    return look;
}
