#include "Engine/Render/Procedural.h"

#include <algorithm>
#include <cmath>

namespace Engine::Procedural {

namespace {

// Shapes keep this many clear pixels to the picture's border, so their anti-aliased edge is
// never cut off.
constexpr float Padding = 1.0f;

float SmoothStep01(float t) { return t * t * (3.0f - 2.0f * t); }

Vec2 Centre(int width, int height) { return {width * 0.5f, height * 0.5f}; }

std::shared_ptr<Sprite> Named(std::shared_ptr<Texture> texture, std::string name) {
    texture->name = name;
    return Sprite::Whole(std::move(texture), std::move(name));
}

}  // namespace

std::shared_ptr<Texture> DrawShape(int width, int height, const DistanceField& distance, float edge, Color color) {
    edge = std::max(edge, 1e-3f);
    // Painted when first shown: a run that never shows the picture (a headless one, a screen not
    // opened) never pays for it, and the first frame pays only for what it shows.
    return Texture::Painted(std::max(width, 1), std::max(height, 1), {}, [distance, edge, color](Texture& texture) {
        for (int y = 0; y < texture.height; ++y)
            for (int x = 0; x < texture.width; ++x) {
                const float d = distance({x + 0.5f, y + 0.5f});
                const float coverage = SmoothStep01(std::clamp(0.5f - d / edge, 0.0f, 1.0f));
                texture.SetPixel(x, y, color.WithAlpha(color.a * coverage));
            }
    });
}

float CircleDistance(Vec2 p, Vec2 center, float radius) { return glm::length(p - center) - radius; }

float RoundedRectDistance(Vec2 p, Vec2 center, Vec2 halfSize, float cornerRadius) {
    // q measures from the rectangle shrunk by the corner radius: positive parts give the rounded
    // outside distance, and a negative maximum gives the depth inside.
    const Vec2 q = glm::abs(p - center) - (halfSize - Vec2(cornerRadius));
    return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - cornerRadius;
}

std::shared_ptr<Sprite> RoundedRect(int width, int height, float cornerRadius, std::string name) {
    const Vec2 centre = Centre(width, height);
    const Vec2 half = centre - Vec2(Padding);
    const float radius = std::clamp(cornerRadius, 0.0f, std::min(half.x, half.y));
    auto sprite = Named(DrawShape(width, height, [=](Vec2 p) { return RoundedRectDistance(p, centre, half, radius); }),
                        std::move(name));
    const float border = std::ceil(radius + Padding);
    sprite->border = {border, border, border, border};
    return sprite;
}

std::shared_ptr<Sprite> Circle(int diameter, std::string name) {
    const Vec2 centre = Centre(diameter, diameter);
    const float radius = centre.x - Padding;
    return Named(DrawShape(diameter, diameter, [=](Vec2 p) { return CircleDistance(p, centre, radius); }),
                 std::move(name));
}

std::shared_ptr<Sprite> Ring(int diameter, float thickness, std::string name) {
    const Vec2 centre = Centre(diameter, diameter);
    const float half = std::clamp(thickness * 0.5f, 0.5f, centre.x - Padding);
    const float middle = centre.x - Padding - half;
    return Named(DrawShape(diameter, diameter,
                           [=](Vec2 p) { return std::abs(CircleDistance(p, centre, middle)) - half; }),
                 std::move(name));
}

// A disc of half the radius blurred over the other half: full at the centre, clear at the rim.
std::shared_ptr<Sprite> SoftDot(int diameter, std::string name) {
    const Vec2 centre = Centre(diameter, diameter);
    const float radius = centre.x - Padding;
    return Named(DrawShape(diameter, diameter, [=](Vec2 p) { return CircleDistance(p, centre, radius * 0.5f); },
                           radius),
                 std::move(name));
}

}  // namespace Engine::Procedural
