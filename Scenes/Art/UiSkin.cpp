/*
 * Draws the interface's sprites from distance functions: each tells how far a pixel lies from a
 * shape's edge, negative inside, so `min` joins shapes, `max` keeps their overlap and a minus sign
 * turns one inside out. `Shape` turns a single function into a sprite, while `Paint` stacks
 * coloured layers for the coin, hand and knob. `MakeAll` gathers the results and `UiSprites` hands
 * them out. Coordinates are picture pixels with y pointing up.
 */
#include "Scenes/Art/UiSkin.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Render/Procedural.h"

namespace Art {

namespace {

using Engine::Color;
using Engine::Vec2;
namespace P = Engine::Procedural;

using Field = std::function<float(Vec2)>;

struct Layer {
    Field distance;
    Color color;
    // Width of the soft band centred on the outline: at 1.5 the layer is full 0.75 px inside, half
    // at the edge and gone 0.75 px outside.
    float edge = 1.5f;
};

// Paints layers front to back over a clear picture: each covers what lies under it by its own
// alpha, like stacked cut-outs. Painted when first shown.
std::shared_ptr<Engine::Sprite> Paint(int width, int height, const std::vector<Layer>& layers, const char* name) {
    // The layers are captured by copy, because painting can run after `Paint` has returned and the
    // caller's list is gone.
    auto texture = Engine::Texture::Painted(width, height, name, [layers](Engine::Texture& texture) {
        for (int y = 0; y < texture.height; ++y)
            for (int x = 0; x < texture.width; ++x) {
                const Vec2 p(x + 0.5f, y + 0.5f);
                Color out = Color::Clear();
                // Later entries land over earlier ones, so a list starts with its backmost shape.
                for (const Layer& layer : layers) {
                    const float d = layer.distance(p);
                    const float t = std::clamp(0.5f - d / layer.edge, 0.0f, 1.0f);
                    const float a = layer.color.a * t * t * (3.0f - 2.0f * t);
                    // Also keeps `outA` above zero for the division below.
                    if (a <= 0.0f) continue;
                    // Straight-alpha "over".
                    const float outA = a + out.a * (1.0f - a);
                    // Dividing by `outA` keeps colour independent of alpha: over a clear pixel the
                    // result is the pure source colour, so soft edges get no dark fringe.
                    const auto mix = [&](float src, float dst) { return (src * a + dst * out.a * (1.0f - a)) / outA; };
                    out = {mix(layer.color.r, out.r), mix(layer.color.g, out.g), mix(layer.color.b, out.b), outA};
                }
                texture.SetPixel(x, y, out);
            }
    });
    return Engine::Sprite::Whole(texture, name);
}

std::shared_ptr<Engine::Sprite> Shape(int width, int height, const Field& distance, const char* name, float edge = 1.5f) {
    auto texture = P::DrawShape(width, height, distance, edge);
    texture->name = name;
    return Engine::Sprite::Whole(texture, name);
}

Vec2 Rotate(Vec2 p, float degrees) {
    const float r = degrees * Engine::Deg2Rad, c = std::cos(r), s = std::sin(r);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

// The outer radius swings between 42 and 58 as the cosine peaks eight times a turn; the gain and
// clamp flatten it into tooth tops and gaps. At r = 50 a tooth gives -8 (inside) and a gap +8
// (outside). The last `max` cuts the hole.
float Gear(Vec2 p) {
    const Vec2 d = p - Vec2(64.0f);
    const float r = glm::length(d), angle = std::atan2(d.y, d.x);
    constexpr int teeth = 8;
    constexpr float inner = 42.0f, outer = 58.0f, hole = 18.0f;
    const float tooth = std::clamp((std::cos(teeth * angle) + 0.15f) * 2.2f, 0.0f, 1.0f);
    return std::max(r - (inner + (outer - inner) * tooth), hole - r);
}

// A five-pointed star of `outer` radius round `c`.
float StarDistance(Vec2 p, Vec2 c, float outer, float inner) {
    const Vec2 d = p - c;
    constexpr float sector = 2.0f * Engine::Pi / 5.0f;
    // The angle runs from straight up, and the 20 added sectors keep `fmod` away from negative
    // values.
    float angle = std::fmod(std::atan2(d.x, d.y) + 20.0f * sector, sector);
    // Folds each 72 degree sector onto one half edge, 0 at a tip and 36 at a notch: 50 degrees
    // becomes 22.
    angle = sector * 0.5f - std::abs(angle - sector * 0.5f);
    const Vec2 q = glm::length(d) * Vec2(std::cos(angle), std::sin(angle));
    const Vec2 a(outer, 0.0f), b(inner * std::cos(sector * 0.5f), inner * std::sin(sector * 0.5f));
    const Vec2 e = glm::normalize(b - a);
    // Signed distance to the endless line from tip `a` to notch `b`, negative on the centre's
    // side.
    return -(e.x * (q.y - a.y) - e.y * (q.x - a.x));
}

// Offsets between nearly equal circles make the relief: the 58 disc raised by 3 leaves 7 px of
// dark rim below and 1 px above, while the 44 disc lowered by 2 leaves 4 px of shade at the face's
// top and none at its bottom.
std::shared_ptr<Engine::Sprite> Coin() {
    const Vec2 c(64.0f);
    auto disc = [c](float r) { return [c, r](Vec2 p) { return P::CircleDistance(p, c, r); }; };
    return Paint(128, 128,
                 {
                     {disc(62.0f), Color::FromHex(0xC7800Eff)},                                  // rim's dark edge
                     {[c](Vec2 p) { return P::CircleDistance(p, c + Vec2(0, 3), 58.0f); }, Color::FromHex(0xF2A91Fff)},
                     {disc(46.0f), Color::FromHex(0xE39A17ff)},                                  // the sunken face
                     {[c](Vec2 p) { return P::CircleDistance(p, c + Vec2(0, -2), 44.0f); }, Color::FromHex(0xFFC83Dff)},
                     {[c](Vec2 p) { return StarDistance(p, c + Vec2(0, -2), 27.0f, 12.0f); }, Color::FromHex(0xFFE58Aff)},
                     // A soft glint on the upper left of the rim.
                     {[c](Vec2 p) { return P::CircleDistance(p, c + Vec2(-30, 34), 7.0f); }, Color::White().WithAlpha(0.75f), 6.0f},
                 },
                 "Coin");
}

// A pointing hand, leaning a little left: the index finger up, the three other fingers folded
// into the palm with the thumb across them, and a cuff. Picture coordinates, 140 x 170.
Vec2 HandSpace(Vec2 p) { return Rotate(p - Vec2(70, 90), -12.0f) + Vec2(70, 90); }
// The upright fingertip is at (50, 124 + 38) = (50, 162); leaning it 12 degrees about (70, 90)
// brings it to about (35.5, 156.3), which is `HandTipX` and `HandTipY` of a 140 x 170 picture.
// Change the finger, the lean or the size and those constants must follow.
float FingerShape(Vec2 q) { return P::RoundedRectDistance(q, {50, 124}, {14, 38}, 14); }
float FistShape(Vec2 q) { return P::RoundedRectDistance(q, {74, 72}, {40, 34}, 26); }
float HandShape(Vec2 p) {
    const Vec2 q = HandSpace(p);
    return std::min(FingerShape(q), FistShape(q));
}
float CuffShape(Vec2 p) { return P::RoundedRectDistance(HandSpace(p), {78, 28}, {36, 15}, 8); }
// The creases of the folded fingers and the thumb's edge, as thin lines inside the fist.
float HandLines(Vec2 p) {
    const Vec2 q = HandSpace(p);
    float lines = 1e9f;
    for (float x : {84.0f, 100.0f}) lines = std::min(lines, std::max(std::abs(q.x - x) - 1.8f, std::abs(q.y - 88.0f) - 12.0f));
    // `abs` turns the filled thumb into a 4 px outline, and the `max` below keeps only the part at
    // least 3 px inside the fist.
    const float thumb = std::abs(P::RoundedRectDistance(q, {66, 62}, {26, 10}, 10)) - 2.0f;
    return std::min(lines, std::max(thumb, FistShape(q) + 3.0f));
}

std::shared_ptr<Engine::Sprite> Hand() {
    const Color ink = Color::FromHex(0x3B2F45ff);
    return Paint(140, 170,
                 {
                     {[](Vec2 p) { return std::min(HandShape(p), CuffShape(p)) - 6.0f; }, ink},
                     {HandShape, Color::FromHex(0xFFDDBFff)},
                     // Shade along the right, away from the light.
                     {[](Vec2 p) { return std::max(HandShape(p), 7.0f - HandShape(p + Vec2(-10, 6))); },
                      Color::FromHex(0xF2BE98ff), 3.0f},
                     {HandLines, ink.WithAlpha(0.7f)},
                     {CuffShape, Color::FromHex(0x4F7BE8ff)},
                     {[](Vec2 p) { return std::max(CuffShape(p), std::abs(CuffShape(p) + 7.0f) - 2.5f); },
                      Color::FromHex(0x86A8F4ff)},
                 },
                 "Hand");
}

// The centre sits 2 px above the middle to leave room for the shadow, whose soft edge ends 2 px
// above the picture's bottom. The grey layer is the disc minus a raised, smaller one: a crescent 8
// px thick at the bottom and absent at the top.
std::shared_ptr<Engine::Sprite> Knob() {
    const Vec2 c(48.0f, 50.0f);
    return Paint(96, 96,
                 {
                     {[c](Vec2 p) { return P::CircleDistance(p, c + Vec2(0, -5), 38.0f); }, Color::Black().WithAlpha(0.28f), 10.0f},
                     {[c](Vec2 p) { return P::CircleDistance(p, c, 38.0f); }, Color::White()},
                     {[c](Vec2 p) { return std::max(P::CircleDistance(p, c, 38.0f), -P::CircleDistance(p, c + Vec2(0, 6), 36.0f)); },
                      Color::FromHex(0xDCE0EAff)},
                 },
                 "Knob");
}

UiSkin MakeAll() {
    UiSkin s;
    s.panel = P::RoundedRect(128, 128, 48, "Panel");
    s.button = P::RoundedRect(96, 96, 36, "Button");
    // A radius of 63 leaves 2 px between the corners, 128 - 2 * 63.
    s.pill = P::RoundedRect(128, 128, 63, "Pill");
    s.circle = P::Circle(128, "Circle");
    s.ring = P::Ring(128, 12, "Ring");
    s.softDot = P::SoftDot(64, "SoftDot");
    s.gear = Shape(128, 128, Gear, "Gear");
    s.dot = P::Circle(64, "Dot");
    s.coin = Coin();
    s.hand = Hand();
    s.knob = Knob();
    return s;
}

}  // namespace

const UiSkin& UiSprites() {
    // Built on the first call and kept, so the returned reference stays valid until the program's
    // statics are destroyed.
    static const UiSkin skin = MakeAll();
    return skin;
}

}  // namespace Art
