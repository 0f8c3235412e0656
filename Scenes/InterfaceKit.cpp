/*
 * Draws the interface's icons in code and assembles labels, buttons, coins and switches from scene
 * objects. Most icons are a signed distance in pixels, negative inside, which Shape turns into a
 * sprite; Pictures makes them once and adds the shared ones from the skin. The Make functions
 * place parts with Element and draw them with AddImage, or with AddDecal where presses have to
 * reach what lies beneath.
 */
#include "Scenes/InterfaceKit.h"

#include <algorithm>
#include <cmath>

#include "Engine/Render/Procedural.h"
#include "Engine/Scene/SceneObject.h"
#include "Scenes/Art/PressLook.h"
#include "Scenes/Art/UiSkin.h"

namespace Strongbox::Ui {

using namespace Engine;

namespace {

constexpr float Edge = 1.5f;  // anti-aliasing width of the drawn icons, in pixels

std::shared_ptr<Sprite> Shape(int width, int height, const char* name, const Procedural::DistanceField& distance,
                              float edge = Edge) {
    auto texture = Procedural::DrawShape(width, height, distance, edge);
    texture->name = name;
    return Sprite::Whole(std::move(texture), name);
}

// A point is inside the union when either distance is negative, so the smaller one wins. Loops
// start from 1e9, far outside everything, so the first shape replaces it.
float Union(float a, float b) { return std::min(a, b); }

// Positive degrees turn the point counter-clockwise. The icons turn the sample point, so the drawn
// shape turns the other way: Rotate(q, -45) lays a level bar from lower left to upper right.
Vec2 Rotate(Vec2 p, float degrees) {
    const float r = degrees * Deg2Rad, c = std::cos(r), s = std::sin(r);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

std::shared_ptr<Sprite> Speaker() {
    return Shape(128, 128, "Speaker", [](Vec2 p) {
        const float body = Procedural::RoundedRectDistance(p, {34.0f, 64.0f}, {12.0f, 16.0f}, 4.0f);
        // The cone widens from the body to the right.
        const float halfHeight = 16.0f + (p.x - 40.0f) * 1.1f;
        // The largest of the three limits is negative only where all of them hold, which cuts the
        // cone to x from 40 to 66. Its half height grows from 16 to 44.6 across that width.
        const float cone = std::max({std::abs(p.y - 64.0f) - halfHeight, 40.0f - p.x, p.x - 66.0f});
        float waves = 1e9f;
        for (float radius : {22.0f, 40.0f}) {
            const Vec2 d = p - Vec2(62.0f, 64.0f);
            const float arc = std::abs(glm::length(d) - radius) - 5.0f;
            const float wedge = std::abs(std::atan2(d.y, d.x)) - 0.75f;
            // The wedge keeps 0.75 radians, about 43 degrees, on either side of straight right.
            // Multiplied by the distance from the centre, the angle becomes a length in pixels, so
            // the ends of both waves get a similarly soft edge.
            waves = Union(waves, std::max(arc, wedge * glm::length(d)));
        }
        return Union(Union(body, cone), waves);
    });
}

// Switched off: the speaker without its waves, a cross where they were.
std::shared_ptr<Sprite> SpeakerOff() {
    return Shape(128, 128, "SpeakerOff", [](Vec2 p) {
        // Body and cone repeat the numbers in Speaker; a change there belongs here too, or the two
        // pictures stop matching.
        const float body = Procedural::RoundedRectDistance(p, {34.0f, 64.0f}, {12.0f, 16.0f}, 4.0f);
        const float halfHeight = 16.0f + (p.x - 40.0f) * 1.1f;
        const float cone = std::max({std::abs(p.y - 64.0f) - halfHeight, 40.0f - p.x, p.x - 66.0f});
        const Vec2 q = p - Vec2(94.0f, 64.0f);
        const float a = Procedural::RoundedRectDistance(Rotate(q, 45.0f), {0, 0}, {20.0f, 5.0f}, 5.0f);
        const float b = Procedural::RoundedRectDistance(Rotate(q, -45.0f), {0, 0}, {20.0f, 5.0f}, 5.0f);
        return Union(Union(body, cone), Union(a, b));
    });
}

// A bar across a picture's distance field, from its lower left to its upper right, with a gap
// cut round it so the bar reads apart from what it crosses.
float StruckThrough(float picture, Vec2 p) {
    const float bar = Procedural::RoundedRectDistance(Rotate(p - Vec2(64.0f), -45.0f), {0, 0}, {58.0f, 6.0f}, 6.0f);
    // Negating the bar grown by 8 pixels and taking the maximum removes the picture there. A point
    // 5 pixels from the bar gets -(5 - 8) = 3 and stays blank; at 10 pixels it gets -2 and the
    // picture can show.
    return Union(std::max(picture, -(bar - 8.0f)), bar);
}

std::shared_ptr<Sprite> Phone() {
    return Shape(128, 128, "Phone", [](Vec2 p) {
        // The absolute value turns the filled rectangle into its outline, 5 pixels to each side of
        // the edge.
        const float frame = std::abs(Procedural::RoundedRectDistance(p, {64.0f, 64.0f}, {24.0f, 42.0f}, 9.0f)) - 5.0f;
        const float button = Procedural::CircleDistance(p, {64.0f, 32.0f}, 5.0f);
        float buzz = 1e9f;
        for (float side : {-1.0f, 1.0f})
            buzz = Union(buzz, Procedural::RoundedRectDistance(p, {64.0f + side * 44.0f, 64.0f}, {4.0f, 16.0f}, 4.0f));
        return Union(Union(frame, button), buzz);
    });
}

// Two joined eighth notes: round heads, stems and the beam across their tops.
std::shared_ptr<Sprite> MusicNote() {
    return Shape(128, 128, "MusicNote", [](Vec2 p) {
        float d = 1e9f;
        for (float x : {40.0f, 88.0f}) {
            const Vec2 q = Rotate(p - Vec2(x - 12.0f, 34.0f), -20.0f);
            // Stretching y by 1.35 before measuring flattens the head to 13 pixels half wide and
            // about 9.6 half high; the turn above tilts it up to the right by 20 degrees.
            d = Union(d, glm::length(Vec2(q.x, q.y * 1.35f)) - 13.0f);
            d = Union(d, Procedural::RoundedRectDistance(p, {x, 66.0f}, {4.0f, 34.0f}, 2.0f));
        }
        return Union(d, Procedural::RoundedRectDistance(p, {64.0f, 98.0f}, {28.0f, 7.0f}, 2.0f));
    });
}

std::shared_ptr<Sprite> MusicNoteOff() {
    return Shape(128, 128, "MusicNoteOff", [](Vec2 p) {
        // The note uses MusicNote's numbers, so both have to change together.
        float d = 1e9f;
        for (float x : {40.0f, 88.0f}) {
            const Vec2 q = Rotate(p - Vec2(x - 12.0f, 34.0f), -20.0f);
            d = Union(d, glm::length(Vec2(q.x, q.y * 1.35f)) - 13.0f);
            d = Union(d, Procedural::RoundedRectDistance(p, {x, 66.0f}, {4.0f, 34.0f}, 2.0f));
        }
        d = Union(d, Procedural::RoundedRectDistance(p, {64.0f, 98.0f}, {28.0f, 7.0f}, 2.0f));
        return StruckThrough(d, p);
    });
}

// The phone standing still: no buzz at its sides, struck through.
std::shared_ptr<Sprite> PhoneOff() {
    return Shape(128, 128, "PhoneOff", [](Vec2 p) {
        const float frame = std::abs(Procedural::RoundedRectDistance(p, {64.0f, 64.0f}, {24.0f, 42.0f}, 9.0f)) - 5.0f;
        const float button = Procedural::CircleDistance(p, {64.0f, 32.0f}, 5.0f);
        return StruckThrough(Union(frame, button), p);
    });
}

std::shared_ptr<Sprite> Cross() {
    return Shape(96, 96, "Cross", [](Vec2 p) {
        const Vec2 q = p - Vec2(48.0f);
        const float a = Procedural::RoundedRectDistance(Rotate(q, 45.0f), {0, 0}, {34.0f, 8.0f}, 8.0f);
        const float b = Procedural::RoundedRectDistance(Rotate(q, -45.0f), {0, 0}, {34.0f, 8.0f}, 8.0f);
        return Union(a, b);
    });
}

// Five points: each tenth of the turn is folded onto one edge from a point to an inner corner.
std::shared_ptr<Sprite> Star() {
    return Shape(128, 128, "Star", [](Vec2 p) {
        const Vec2 d = p - Vec2(64.0f);
        constexpr float outer = 60.0f, inner = 26.0f, sector = 2.0f * Pi / 5.0f;
        float angle = std::atan2(d.x, d.y);  // from straight up
        // Twenty whole sectors leave the remainder as it was but make the dividend positive, since
        // atan2 can go down to -Pi and fmod keeps the sign.
        angle = std::fmod(angle + 20.0f * sector, sector);
        // Mirrors the sector about its middle. In degrees, with a sector of 72, both 10 and 62
        // give 26 here and 10 after the next line.
        angle = std::abs(angle - sector * 0.5f);
        angle = sector * 0.5f - angle;  // 0 at a point, half a sector at an inner corner
        const Vec2 q = glm::length(d) * Vec2(std::cos(angle), std::sin(angle));
        const Vec2 a(outer, 0.0f), b(inner * std::cos(sector * 0.5f), inner * std::sin(sector * 0.5f));
        const Vec2 edge = glm::normalize(b - a);
        // The cross product tells on which side of the line from point to inner corner q lies, and
        // as the edge has length 1 it is also the distance to that line. The minus makes the
        // inside negative: the centre gives about -21.9.
        return -(edge.x * (q.y - a.y) - edge.y * (q.x - a.x));
    });
}

std::shared_ptr<Sprite> Vignette() {
    auto texture = std::make_shared<Texture>(4, 64);
    texture->name = "Vignette";
    for (int y = 0; y < texture->height; ++y)
        for (int x = 0; x < texture->width; ++x) {
            // Row 0 is the bottom, where t is 1. Squaring keeps the fade low: half-way up, about a
            // quarter of the alpha is left.
            const float t = 1.0f - y / static_cast<float>(texture->height - 1);
            texture->SetPixel(x, y, Color::White().WithAlpha(t * t));
        }
    return Sprite::Whole(texture, "Vignette");
}

// A disc at the station with line stubs running to the left and/or right edge of the picture.
std::shared_ptr<Sprite> Station(const char* name, bool left, bool right) {
    using namespace BundleBar;
    const int radius = static_cast<int>(DotRadius) + 2;
    const int half = static_cast<int>(Spacing * 0.5f);
    // With a spacing of 170, a side with a stub gets 85 pixels and a bare side 32: the disc's 30
    // and 2 for its soft edge. The first and third pictures are 117 wide with the disc off their
    // middle, the second is 170 and the single one 64.
    const int width = (left ? half : radius) + (right ? half : radius);
    const int height = radius * 2;
    const Vec2 centre(static_cast<float>(left ? half : radius), radius);
    auto sprite = Shape(width, height, name, [=](Vec2 p) {
        float d = Procedural::CircleDistance(p, centre, DotRadius);
        // The stubs run past the edge, so neighbouring stations join without a seam.
        if (left) d = Union(d, Procedural::RoundedRectDistance(p, {centre.x - half, centre.y}, {half, LineThickness * 0.5f}, 0.0f));
        if (right) d = Union(d, Procedural::RoundedRectDistance(p, {centre.x + half, centre.y}, {half, LineThickness * 0.5f}, 0.0f));
        return d;
    });
    return sprite;
}

}  // namespace

// The static is initialised on the first call only, and the reference stays valid for the run.
// Inside this namespace Art is the struct of pictures, so the art module has to be written ::Art.
const Art& Pictures() {
    static const Art art = [] {
        Art a;
        // The shapes every screen shares come from the art module's skin.
        const ::Art::UiSkin& skin = ::Art::UiSprites();
        a.panel = skin.panel;
        a.button = skin.button;
        a.pill = skin.pill;
        a.circle = skin.circle;
        a.ring = skin.ring;
        a.softDot = skin.softDot;
        a.gear = skin.gear;
        a.hand = skin.hand;
        a.coin = skin.coin;
        a.knob = skin.knob;
        a.speaker = Speaker();
        a.phone = Phone();
        a.note = MusicNote();
        a.speakerOff = SpeakerOff();
        a.phoneOff = PhoneOff();
        a.noteOff = MusicNoteOff();
        a.cross = Cross();
        a.vignette = Vignette();
        a.star = Star();
        a.stationFirst = Station("StationFirst", false, true);
        a.stationSecond = Station("StationSecond", true, true);
        a.stationThird = Station("StationThird", true, false);
        a.stationSingle = Station("StationSingle", false, false);
        return a;
    }();
    return art;
}

Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
    SceneObject* o = SceneObject::Create(name);
    auto* canvas = o->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

// Both anchors are the same point, so the element does not stretch with its parent and sizeDelta
// is its size. With the default pivot at Top, a position of (0, -150) puts the element's top edge
// 150 units below the parent's top.
RectTransform* Element(Transform& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 position,
                       std::optional<Vec2> pivot) {
    SceneObject* o = SceneObject::Create(name, &parent);
    auto* rect = o->AddComponent<RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->pivot = pivot.value_or(anchor);
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(position);
    return rect;
}

RectTransform* Stretch(Transform& parent, const std::string& name) {
    SceneObject* o = SceneObject::Create(name, &parent);
    auto* rect = o->AddComponent<RectTransform>();
    rect->StretchToParent();
    return rect;
}

Image* AddImage(RectTransform& rect, std::shared_ptr<Sprite> sprite, Color color, bool sliced) {
    auto* image = rect.GetSceneObject().AddComponent<Image>();
    image->sprite = std::move(sprite);
    image->color = color;
    image->type = sliced ? ImageType::Sliced : ImageType::Simple;
    return image;
}

Image* AddDecal(RectTransform& rect, std::shared_ptr<Sprite> sprite, Color color, bool sliced) {
    Image* image = AddImage(rect, std::move(sprite), color, sliced);
    image->raycastTarget = false;
    return image;
}

Text* AddText(RectTransform& rect, std::string text, float fontSize, Color color, TextAlign align) {
    auto* label = rect.GetSceneObject().AddComponent<Text>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->color = color;
    label->align = align;
    return label;
}

Text* AddOutlinedText(RectTransform& rect, std::string text, float fontSize, Color color) {
    Text* label = AddText(rect, std::move(text), fontSize, color);
    label->outlineColor = UiColor::Outline;
    // At least 3 units: a font size of 72 gets 4.32, a size of 40 gets 3 rather than 2.4.
    label->outlineWidth = std::max(3.0f, fontSize * 0.06f);
    return label;
}

Button* MakeButton(Transform& parent, const std::string& name, const std::string& label, Color face, Color lip,
                   Vec2 anchor, Vec2 size, Vec2 position, float fontSize) {
    constexpr float lipDepth = 14.0f;
    // The position is meant for a pivot at the anchor, so the centre pivot needs a shift of
    // (Center - anchor) * size. Anchored at Bottom with size (560, 170) and position (0, 120), the
    // centre goes to (0, 205) and the bottom edge stays at 120.
    RectTransform* root = Element(parent, name, anchor, size, position, Center);
    // Centre-pivoted, so the press shrinks it in place.
    root->SetAnchoredPosition(position + (Center - anchor) * size);
    auto* button = root->GetSceneObject().AddComponent<Button>();
    // The lip has the face's size but sits 14 units lower, so a strip of it shows below. That
    // strip lies outside the given size, and neighbours need room for it.
    RectTransform* lipRect = Element(root->GetTransform(), "Lip", Center, size, {0.0f, -lipDepth});
    AddImage(*lipRect, Pictures().button, lip, true);
    RectTransform* faceRect = Element(root->GetTransform(), "Face", Center, size, {0.0f, 0.0f});
    button->targetGraphic = AddImage(*faceRect, Pictures().button, face, true);
    RectTransform* shine = Element(faceRect->GetTransform(), "Shine", Top, {size.x - 36.0f, size.y * 0.3f}, {0.0f, -10.0f});
    AddDecal(*shine, Pictures().pill, Color::White().WithAlpha(0.18f), true);
    RectTransform* text = Element(root->GetTransform(), "Label", Center, size, {0.0f, 4.0f});
    AddOutlinedText(*text, label, fontSize, UiColor::White);
    // Held, the face and its label sink onto the lip and darken.
    auto* look = root->GetSceneObject().AddComponent<::Art::PressLook>();
    look->face = &faceRect->GetTransform();
    look->label = &text->GetTransform();
    look->faceGraphic = button->targetGraphic;
    // Seven tenths of 14 is 9.8, which leaves 4.2 units of lip in view at the deepest.
    look->sink = lipDepth * 0.7f;
    return button;
}

Button* MakeIconButton(Transform& parent, const std::string& name, std::shared_ptr<Sprite> icon, Color face,
                       Color iconColor, Vec2 anchor, float diameter, Vec2 position) {
    const Vec2 size(diameter);
    // Centre pivot with the same shift as in MakeButton, so position still places the edge or
    // corner at the anchor.
    RectTransform* root = Element(parent, name, anchor, size, position, Center);
    root->SetAnchoredPosition(position + (Center - anchor) * size);
    auto* button = root->GetSceneObject().AddComponent<Button>();
    RectTransform* lip = Element(root->GetTransform(), "Lip", Center, size, {0.0f, -8.0f});
    AddImage(*lip, Pictures().circle, UiColor::Outline);
    RectTransform* faceRect = Element(root->GetTransform(), "Face", Center, size, {0.0f, 0.0f});
    button->targetGraphic = AddImage(*faceRect, Pictures().circle, face);
    RectTransform* iconRect = Element(root->GetTransform(), "Icon", Center, size * 0.62f, {0.0f, 0.0f});
    AddDecal(*iconRect, std::move(icon), iconColor);
    return button;
}

RectTransform* MakeCoin(Transform& parent, const std::string& name, Vec2 anchor, float diameter, Vec2 position) {
    RectTransform* root = Element(parent, name, anchor, Vec2(diameter), position);
    AddDecal(*root, Pictures().coin, UiColor::White);
    return root;
}

Toggle* MakeSwitch(Transform& parent, const std::string& name, Vec2 anchor, Vec2 position) {
    const Vec2 size(168.0f, 92.0f);
    constexpr float knob = 74.0f;
    // Half of 168 - 92 is 38, the distance from the middle to the centre of each rounded end. The
    // 74 unit knob is therefore concentric with the end, with 9 units of track round it.
    const float knobOffset = (size.x - size.y) * 0.5f;
    RectTransform* root = Element(parent, name, anchor, size, position, Center);
    root->SetAnchoredPosition(position + (Center - anchor) * size);
    auto* toggle = root->GetSceneObject().AddComponent<Toggle>();
    toggle->pressedScale = 0.95f;
    AddImage(*root, Pictures().pill, UiColor::Track, true);
    RectTransform* offKnob = Element(root->GetTransform(), "KnobOff", Center, Vec2(knob), {-knobOffset, 0.0f});
    AddDecal(*offKnob, Pictures().knob, UiColor::White);
    // Nothing is made to slide: the off knob stays on the track, and the green face, as large as
    // the track, carries a knob of its own at the other end.
    RectTransform* on = Element(root->GetTransform(), "On", Center, size, {0.0f, 0.0f});
    toggle->graphic = AddImage(*on, Pictures().pill, UiColor::Green, true);
    RectTransform* onKnob = Element(on->GetTransform(), "KnobOn", Center, Vec2(knob), {knobOffset, 0.0f});
    AddDecal(*onKnob, Pictures().knob, UiColor::White);
    return toggle;
}

}  // namespace Strongbox::Ui
