/*
 * Draws the reward pictures from distance functions, negative inside a shape and positive outside,
 * and makes templates for the icons that show them. Make describes each picture as a formula over
 * a 96 by 96 grid: min joins shapes, max keeps only their overlap, and a negated distance cuts a
 * hole. Shape turns the formula into a named sprite, and Pictures keeps the finished set for the
 * rest of the run.
 */
#include "Scenes/RewardIcons.h"

#include <algorithm>
#include <initializer_list>

#include "Engine/Render/Procedural.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"

namespace RewardIcons {

namespace {

using namespace Engine;

constexpr int Size = 96;  // pixels of each picture
constexpr float Edge = 1.5f;

std::shared_ptr<Sprite> Shape(const char* name, const Procedural::DistanceField& distance) {
    auto texture = Procedural::DrawShape(Size, Size, distance, Edge);
    texture->name = name;
    return Sprite::Whole(std::move(texture), name);
}

// Inside a convex polygon given counter-clockwise: the largest distance past any edge.
float Convex(Vec2 p, std::initializer_list<Vec2> points) {
    const Vec2* v = points.begin();
    const size_t n = points.size();
    // Starts below any distance met on the grid, so the first edge replaces it.
    float d = -1e9f;
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = v[i], b = v[(i + 1) % n];
        // Unit length makes the result a distance in pixels; two equal neighbouring points would
        // have no direction to normalise.
        const Vec2 edge = glm::normalize(b - a);
        d = std::max(d, edge.y * (p.x - a.x) - edge.x * (p.y - a.y));  // > 0 right of the edge: outside
    }
    return d;
}

float Box(Vec2 p, Vec2 centre, Vec2 half, float corner = 0.0f) {
    return Procedural::RoundedRectDistance(p, centre, half, corner);
}

Set Make() {
    Set s;
    s.heart = Shape("Heart", [](Vec2 p) {
        const float lobes = std::min(Procedural::CircleDistance(p, {31, 60}, 21), Procedural::CircleDistance(p, {65, 60}, 21));
        return std::min(lobes, Convex(p, {{12, 52}, {48, 12}, {84, 52}, {48, 70}}));
    });
    s.bomb = Shape("Bomb", [](Vec2 p) {
        const float body = Procedural::CircleDistance(p, {44, 42}, 30);
        const float cap = Box(p, {64, 70}, {9, 8}, 2);
        const float fuse = Box(p, {74, 82}, {4, 8}, 3);
        return std::min({body, cap, fuse});
    });
    s.skipIt = Shape("SkipIt", [](Vec2 p) {
        return std::min(Convex(p, {{14, 14}, {50, 48}, {14, 82}}), Convex(p, {{46, 14}, {82, 48}, {46, 82}}));
    });
    s.trophy = Shape("Trophy", [](Vec2 p) {
        const float cup = std::min(Box(p, {48, 70}, {26, 14}), Procedural::CircleDistance(p, {48, 58}, 26));
        const float cupTop = std::max(cup, p.y - 84.0f);
        // Taking the absolute distance and subtracting 4 turns a circle of radius 12 into a ring
        // from radius 8 to 16: at its centre the distance is -12, which becomes 8, outside.
        const float handles = std::min(std::abs(Procedural::CircleDistance(p, {20, 66}, 12)) - 4.0f,
                                       std::abs(Procedural::CircleDistance(p, {76, 66}, 12)) - 4.0f);
        const float stem = Box(p, {48, 26}, {6, 10});
        const float base = Box(p, {48, 12}, {22, 6}, 3);
        return std::min({cupTop, handles, stem, base});
    });
    s.ticket = Shape("Ticket", [](Vec2 p) {
        const float card = Box(p, {48, 48}, {42, 28}, 8);
        const float notches = std::min(Procedural::CircleDistance(p, {6, 48}, 11), Procedural::CircleDistance(p, {90, 48}, 11));
        // At (10, 48) the card gives -4, but the left notch gives -7, negated to 7, so max puts
        // the point outside.
        return std::max(card, -notches);
    });
    return s;
}

}  // namespace

const Set& Pictures() {
    static const Set set = Make();
    return set;
}

ObjectTemplate IconTemplate(const char* name, std::shared_ptr<Sprite> picture, Color tint) {
    // The template shares ownership of the sprite but keeps name as a bare pointer, so the string
    // must outlive the template and its copies.
    return [name, picture = std::move(picture), tint] {
        SceneObject* o = SceneObject::Create(name);
        auto* rect = o->AddComponent<RectTransform>();
        rect->sizeDelta = Vec2(IconSize);
        auto* image = o->AddComponent<Image>();
        image->sprite = picture;
        image->color = tint;
        image->preserveAspect = true;
        image->raycastTarget = false;  // a flying icon never takes a press meant for a button
        return o;
    };
}

}  // namespace RewardIcons
