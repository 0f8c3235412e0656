/*
 * Finds the pixels a world box and its shadow may touch by projecting the box's corners, and the
 * points where the light carries them to the floor, through the camera. Rect encloses those points
 * in one rectangle; Bands starts from it and narrows horizontal strips of it to the points' convex
 * hull. Where a projection cannot be trusted to bound the box, the answer grows to the whole
 * buffer. The view and the shadow pass are held by reference and must outlive the footprint.
 */
#include "Engine/Platform/ShadowFootprint.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Engine/Platform/CameraView.h"
#include "Engine/Platform/ShadowPass.h"
#include "Engine/Render/Light.h"
#include "Engine/Scene/Transform.h"

namespace Engine::Platform {

namespace {

// A light this close to the horizon throws shadows across the whole screen.
constexpr float GrazingLight = -0.05f;

ScreenRect Covering(Vec2 min, Vec2 max, int width, int height) {
    return {std::clamp(static_cast<int>(std::floor((min.x * 0.5f + 0.5f) * width)) - 2, 0, width),
            std::clamp(static_cast<int>(std::floor((min.y * 0.5f + 0.5f) * height)) - 2, 0, height),
            std::clamp(static_cast<int>(std::ceil((max.x * 0.5f + 0.5f) * width)) + 2, 0, width),
            std::clamp(static_cast<int>(std::ceil((max.y * 0.5f + 0.5f) * height)) + 2, 0, height)};
}

}  // namespace

ScreenRect ProjectedRect(const Mat4& viewProj, const WorldBox& box, int width, int height) {
    if (box.min.x > box.max.x) return {};
    Vec2 min(1e30f), max(-1e30f);
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 c{corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y, corner & 4 ? box.max.z : box.min.z};
        const Vec4 clip = viewProj * Vec4(c, 1.0f);
        // At or behind the camera's plane the division by w blows up or flips sides, so the
        // corners bound nothing.
        if (clip.w <= 1e-4f) return {0, 0, width, height};
        const Vec2 ndc = Vec2(clip) / clip.w;
        min = glm::min(min, ndc), max = glm::max(max, ndc);
    }
    return Covering(min, max, width, height);
}

ShadowFootprint::ShadowFootprint(const CameraView& view, const ShadowPass& shadows, const Light* light, int width,
                                 int height)
    : view_(view), shadows_(shadows), width_(width), height_(height) {
    if (light) down_ = glm::normalize(light->GetTransform().Forward());
    // The soft edge of a shadow: the kernel reads two and a half texels around a point.
    const Mat4& box = shadows.LightViewProj();
    // The first row's length is how much of the map's -1..1 one world unit spans. A light box of
    // radius 8 gives 1/8, so with 2048 texels one texel is 2 / (2048 / 8) = 0.0078 units.
    const float texel = 2.0f / (ShadowPass::MapSize * std::max(1e-6f, glm::length(Vec3(box[0][0], box[1][0], box[2][0]))));
    margin_ = 3.5f * texel;
}

ScreenRect ShadowFootprint::Projected(const WorldBox& box) const {
    return ProjectedRect(view_.viewProj, box, width_, height_);
}

ScreenRect ShadowFootprint::Rect(const WorldBox& box, bool shadow) const {
    const bool shadows = shadow && shadows_.Active();
    const Vec3 margin(shadows ? margin_ : 0.0f);
    const Vec3 lo = box.min - margin, hi = box.max + margin;
    const float floor = shadows_.FloorY();
    const ScreenRect whole{0, 0, width_, height_};
    // The drop below divides by -down_.y: at this limit a shadow already runs some 20 units
    // sideways per unit of height, and a level or rising light would not reach the floor.
    if (shadows && down_.y > GrazingLight) return whole;
    Vec2 min(1e30f), max(-1e30f);
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 c{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
        // Follows the light down to the floor: from height 3 over floor 0 along (0.6, -0.8, 0) the
        // way is 3.75 and the end lies 2.25 further in x. Corners below the floor stay put.
        const Vec3 ends[2] = {c, shadows ? c + down_ * (std::max(0.0f, c.y - floor) / -down_.y) : c};
        for (const Vec3& p : ends) {
            const Vec4 clip = view_.viewProj * Vec4(p, 1.0f);
            if (clip.w <= 1e-4f) return whole;
            const Vec2 ndc = Vec2(clip) / clip.w;
            min = glm::min(min, ndc), max = glm::max(max, ndc);
        }
    }
    return Covering(min, max, width_, height_);
}

ScreenPlace ShadowFootprint::Bands(const WorldBox& box) const {
    const ScreenRect rect = Rect(box);
    constexpr int BandHeight = 32;
    // A height of 100 gives three bands; anything under 64 gives one, which is the rectangle
    // itself.
    const int bands = std::clamp(rect.Height() / BandHeight, 1, static_cast<int>(ScreenPlace::Most));
    if (bands == 1 || !shadows_.Active() || down_.y > GrazingLight) return rect;
    // The corners of the box and of its shadow on the floor, as Rect finds them.
    const Vec3 lo = box.min - Vec3(margin_), hi = box.max + Vec3(margin_);
    const float floor = shadows_.FloorY();
    std::array<Vec2, 16> points;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 c{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
        const Vec3 ends[2] = {c, c + down_ * (std::max(0.0f, c.y - floor) / -down_.y)};
        for (int e = 0; e < 2; ++e) {
            const Vec4 clip = view_.viewProj * Vec4(ends[e], 1.0f);
            if (clip.w <= 1e-4f) return rect;
            const Vec2 ndc = Vec2(clip) / clip.w;
            points[corner * 2 + e] = Vec2((ndc.x * 0.5f + 0.5f) * width_, (ndc.y * 0.5f + 0.5f) * height_);
        }
    }
    // Their outline: the convex hull (lowest y first, counter-clockwise).
    std::sort(points.begin(), points.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::array<Vec2, 33> hull;
    size_t n = 0;
    auto cross = [](Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    // With the points in order of x, this pass builds the lower chain from left to right, dropping
    // a point that makes no left turn.
    for (size_t i = 0; i < points.size(); ++i) {
        while (n >= 2 && cross(hull[n - 2], hull[n - 1], points[i]) <= 0.0f) --n;
        hull[n++] = points[i];
    }
    // The upper chain comes back from right to left; `lower` keeps it from removing points of the
    // first chain.
    for (size_t i = points.size() - 1, lower = n + 1; i-- > 0;) {
        while (n >= lower && cross(hull[n - 2], hull[n - 1], points[i]) <= 0.0f) --n;
        hull[n++] = points[i];
    }
    --n;  // the first point closes the outline
    ScreenPlace place;
    for (int band = 0; band < bands; ++band) {
        // Multiplying before dividing lets the bands meet without gaps: 100 rows in three end at
        // 33, 66 and 100.
        const int y0 = rect.y0 + rect.Height() * band / bands, y1 = rect.y0 + rect.Height() * (band + 1) / bands;
        // Where the outline's edges cross the band, the margins of Rect kept.
        const float lowY = static_cast<float>(y0 - 2), highY = static_cast<float>(y1 + 2);
        float minX = 1e30f, maxX = -1e30f;
        for (size_t i = 0; i < n; ++i) {
            const Vec2 a = hull[i], b = hull[(i + 1) % n];
            const float top = std::max(a.y, b.y), bottom = std::min(a.y, b.y);
            if (top < lowY || bottom > highY) continue;
            // A level edge counts with both ends, as the interpolation below would divide by zero.
            if (a.y == b.y) {
                minX = std::min({minX, a.x, b.x}), maxX = std::max({maxX, a.x, b.x});
                continue;
            }
            // An edge from (10, 0) to (50, 40) in a band of 8 to 24 is cut at x 18 and 34.
            for (const float y : {std::clamp(a.y, lowY, highY), std::clamp(b.y, lowY, highY)}) {
                const float x = a.x + (b.x - a.x) * ((y - a.y) / (b.y - a.y));
                minX = std::min(minX, x), maxX = std::max(maxX, x);
            }
        }
        if (minX > maxX) continue;
        place.Add(ScreenRect{static_cast<int>(std::floor(minX)) - 2, y0, static_cast<int>(std::ceil(maxX)) + 2, y1}.Intersect(rect));
    }
    return place;
}

}  // namespace Engine::Platform
