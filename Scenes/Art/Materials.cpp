/*
 * Builds the fixed set of materials that the scene art shares. Lit surfaces and outline shells
 * each go through a small factory, and one function fills the whole set from them. The accessor
 * runs that function on its first call and hands back the same set afterwards.
 */
#include "Scenes/Art/Materials.h"

namespace Art {

namespace {

using Engine::Color;
using Engine::Material;
using Engine::MaterialPtr;

constexpr const char* OutlineWidth = "_OutlineWidth";

MaterialPtr Lit(uint32_t rgba, float smoothness, const char* name) {
    auto m = Material::Make("Lit", Color::FromHex(rgba), name);
    m->smoothness = smoothness;
    // Transparency follows from the alpha byte, the last two hex digits, so a colour edit alone
    // can switch it: the glass ends in 99, or 153 / 255 = 0.6, and is transparent, while ff gives
    // 1 and stays opaque.
    m->transparent = m->color.a < 1.0f;
    return m;
}

MaterialPtr Shell(Color color, float width, const char* name) {
    auto m = Material::Make("Outline", color, name);
    m->SetFloat(OutlineWidth, width);
    return m;
}

SceneMaterials MakeAll() {
    SceneMaterials m;
    m.floor = {Lit(0xF1E8D8ff, 0.25f, "Floor A"), Lit(0xE2D6C2ff, 0.25f, "Floor B")};
    m.boardBase = Lit(0x363C68ff, 0.2f, "Board Base");
    m.socketRim = Lit(0x5A6294ff, 0.3f, "Socket Rim");
    m.socketPit = Lit(0x161A2Eff, 0.1f, "Socket Pit");
    // Bluer and a little denser than a pale tint, so it stays apart from the bare floor for
    // every player; its glints show it is glass.
    m.glass = Lit(0x5FC4F599, 0.95f, "Glass Block");
    m.glass->emission = Color(0.08f, 0.14f, 0.18f, 0.0f);
    m.glassGlint = Lit(0xFFFFFFff, 0.9f, "Glass Glint");
    m.glassGlint->emission = Color(0.5f, 0.5f, 0.5f, 0.0f);
    m.slotPad = Lit(0xB7C1EAff, 0.35f, "Slot Pad");
    m.tray = Lit(0x2C3160ff, 0.3f, "Tray");
    m.pedestal = Lit(0x8B93AEff, 0.4f, "Pedestal");
    m.brass = Lit(0xE0B54Cff, 0.8f, "Brass");
    m.lockPlate = Lit(0xFFF5DEff, 0.5f, "Lock Plate");
    m.shackle = Lit(0xD8DDE8ff, 0.9f, "Shackle");
    m.safeSteel = Lit(0x8893B0ff, 0.6f, "Safe Steel");
    m.doorSteel = Lit(0x858FA8ff, 0.65f, "Door Steel");
    m.cavity = Lit(0x1A1C2Eff, 0.1f, "Safe Cavity");
    m.gold = Lit(0xFFC83Aff, 0.9f, "Gold");
    m.gold->emission = Color(0.35f, 0.24f, 0.04f, 0.0f);
    m.dialKnob = Lit(0x2C3346ff, 0.7f, "Dial Knob");
    m.dialPointer = Lit(0xFF5A4Eff, 0.5f, "Dial Pointer");
    m.ground = Lit(0xFFFFFFff, 0.0f, "Ground");
    m.keyOutline = Shell(Color::FromHex(0x191A30ff), KeyOutlineWidth, "Key Outline");
    m.unusedShell = Shell(Color::Clear(), 0.0f, "Unused Shell");
    m.badgeBody = Lit(0x3A3F58ff, 0.6f, "Blocked Badge");
    return m;
}

}  // namespace

const SceneMaterials& Materials() {
    // The set is const, but the materials behind its pointers are not: a change made through one
    // shows on every renderer sharing it. Clone first, as MakeGround does.
    static const SceneMaterials materials = MakeAll();
    return materials;
}

}  // namespace Art
