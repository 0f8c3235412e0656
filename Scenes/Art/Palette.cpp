#include "Scenes/Art/Palette.h"

#include "Scenes/Art/ColorSpace.h"

#include <algorithm>
#include <string>

namespace Art {

namespace {

using Engine::Color;

struct Entry {
    std::string_view name;
    Color color;
};

// Hues spread round the wheel, lightness spread too: dark claret, dark blue and brown sit apart
// from light pink, yellow and water green. Each was moved (within its own hue) until every two
// stay at least about 24 apart (CIE76) for players without red, green or blue cones as well.
constexpr std::array<Entry, PaletteSize> Entries = {{
    {"ClaretRed", Color::FromHex(0x840F44ff)},
    {"DarkBlue", Color::FromHex(0x204087ff)},
    {"Brown", Color::FromHex(0x694417ff)},
    {"Blue", Color::FromHex(0x6E94FFff)},
    {"Purple", Color::FromHex(0x762CC8ff)},
    {"Pink", Color::FromHex(0xD85FB4ff)},
    {"Yellow", Color::FromHex(0xDCCF05ff)},
    {"WaterGreen", Color::FromHex(0x0CD7A8ff)},
    {"Orange", Color::FromHex(0xD55700ff)},
    {"Green", Color::FromHex(0x83BC5Dff)},
    {"Glass", Color::FromHex(0xC8F1FF80)},
}};

constexpr float RingLighten = 0.45f;
// A blocked key keeps its hue: lightness and colourfulness drop in Lab, the hue angle stays.
constexpr float PassiveLightness = 0.8f;
constexpr float PassiveChroma = 0.85f;
// Its ring goes dark instead of light, so a blocked key reads apart from a free one in shape
// (no bright halo round the number) and not only in brightness.
constexpr float PassiveRingLightness = 0.42f;
constexpr float PassiveRingChroma = 0.55f;
constexpr float BodySmoothness = 0.45f;
constexpr float RingSmoothness = 0.7f;
constexpr float GlassSmoothness = 0.9f;
constexpr float GlassRingAlpha = 0.85f;

int Clamp(int value) { return std::clamp(value, 0, PaletteSize - 1); }

Engine::MaterialPtr Make(Color color, float smoothness, std::string name) {
    auto m = Engine::Material::Make("Lit", color, std::move(name));
    m->smoothness = smoothness;
    // Transparency follows from alpha alone, so a table entry with alpha below 0xff becomes
    // see-through without any other change.
    m->transparent = color.a < 1.0f;
    return m;
}

std::array<KeyMaterials, PaletteSize> MakeAll() {
    std::array<KeyMaterials, PaletteSize> all;
    for (int v = 0; v < PaletteSize; ++v) {
        const Entry& e = Entries[v];
        const bool glass = v == GlassValue;
        const std::string name(e.name);
        Color ring = RingShade(e.color);
        if (glass) ring.a = GlassRingAlpha;
        all[v].body = Make(e.color, glass ? GlassSmoothness : BodySmoothness, name + " Body");
        all[v].ring = Make(ring, glass ? GlassSmoothness : RingSmoothness, name + " Ring");
        all[v].passive = Make(PassiveShade(e.color), BodySmoothness * 0.5f, name + " Passive");
        all[v].passiveRing = Make(PassiveRingShade(e.color), RingSmoothness * 0.5f, name + " Passive Ring");
    }
    return all;
}

}  // namespace

Color KeyColor(int value) { return Entries[Clamp(value)].color; }

std::string_view ColorName(int value) { return Entries[Clamp(value)].name; }

const KeyMaterials& MaterialsOf(int value) {
    static const std::array<KeyMaterials, PaletteSize> all = MakeAll();
    return all[Clamp(value)];
}

// White takes on the body's alpha first, so the blend changes the colour but not the transparency.
Color RingShade(Color body) { return Engine::Lerp(body, Color::White().WithAlpha(body.a), RingLighten); }

namespace {
Color ScaledInLab(Color c, float lightness, float chroma) {
    const Engine::Vec3 lab = ToLab(c);
    return FromLab({lab.x * lightness, lab.y * chroma, lab.z * chroma}, c.a);
}
}  // namespace

Color PassiveShade(Color body) { return ScaledInLab(body, PassiveLightness, PassiveChroma); }

Color PassiveRingShade(Color body) {
    Color c = ScaledInLab(body, PassiveRingLightness, PassiveRingChroma);
    if (body.a < 1.0f) c.a = GlassRingAlpha;
    return c;
}

}  // namespace Art
