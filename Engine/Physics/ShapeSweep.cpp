#include "Engine/Physics/ShapeSweep.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine::ShapeSweep {

namespace {

// A direction component this small runs parallel to a face or an edge: another piece of the
// rounded box meets such a ray first.
constexpr float ParallelEpsilon = 1e-12f;

// The smaller root t >= 0 of a*t^2 + 2*b*t + c = 0, where the ray enters a quadric piece.
std::optional<float> EntryRoot(float a, float b, float c) {
    if (a < ParallelEpsilon) return std::nullopt;
    const float discriminant = b * b - a * c;
    if (discriminant < 0.0f) return std::nullopt;
    const float t = (-b - std::sqrt(discriminant)) / a;
    if (t < 0.0f) return std::nullopt;
    return t;
}

// Whether the ray passes through the box of these half extents at or ahead of its origin. Every
// piece of a grown box lies inside the box grown by the radius, so a ray that misses that box
// misses them all; the margin keeps rounding from turning a grazing hit away.
bool MeetsBox(const Ray& ray, Vec3 halfExtents) {
    const Vec3 h = halfExtents + (1e-4f * (1.0f + std::max({halfExtents.x, halfExtents.y, halfExtents.z})));
    float enter = 0.0f;
    float leave = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        const float o = ray.origin[i];
        const float d = ray.direction[i];
        if (std::abs(d) < ParallelEpsilon) {
            if (std::abs(o) > h[i]) return false;
            continue;
        }
        const float a = (-h[i] - o) / d;
        const float b = (h[i] - o) / d;
        enter = std::max(enter, std::min(a, b));
        leave = std::min(leave, std::max(a, b));
        if (enter > leave) return false;
    }
    return true;
}

// Keeps the nearest of the candidate contacts offered.
struct Nearest {
    std::optional<Contact> contact;
    void Offer(float distance, Vec3 normal) {
        if (!contact || distance < contact->distance) contact = Contact{distance, normal};
    }
};

}  // namespace

// Every candidate below is a point of the grown box, and the ray starts outside it; the grown
// box is convex, so the nearest candidate is where the ray enters it.
std::optional<Contact> SphereBox(const Ray& ray, float radius, Vec3 halfExtents) {
    const Vec3 o = ray.origin;
    const Vec3 d = ray.direction;
    const Vec3 h = halfExtents;
    const float r = radius;

    const Vec3 closest = glm::clamp(o, -h, h);
    const Vec3 away = o - closest;
    if (glm::dot(away, away) <= r * r) return std::nullopt;  // already touching
    if (!MeetsBox(ray, h + r)) return std::nullopt;          // most casts: far from this box

    Nearest nearest;

    // Faces: each face of the box moved out by r, as large as the face itself.
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < ParallelEpsilon) continue;
        const float side = d[i] < 0.0f ? 1.0f : -1.0f;  // the face the ray can come in through
        const float t = (side * (h[i] + r) - o[i]) / d[i];
        if (t < 0.0f) continue;
        const Vec3 p = o + t * d;
        const int j = (i + 1) % 3;
        const int k = (i + 2) % 3;
        if (std::abs(p[j]) > h[j] || std::abs(p[k]) > h[k]) continue;
        Vec3 normal(0.0f);
        normal[i] = side;
        nearest.Offer(t, normal);
    }
    if (r <= 0.0f) return nearest.contact;

    // Edges: a cylinder of radius r around each of the 12 edges, as long as the edge.
    static constexpr float Signs[2] = {-1.0f, 1.0f};
    for (int k = 0; k < 3; ++k) {
        const int a = (k + 1) % 3;
        const int b = (k + 2) % 3;
        const Vec2 n(d[a], d[b]);
        for (float sa : Signs) {
            for (float sb : Signs) {
                const Vec2 m(o[a] - sa * h[a], o[b] - sb * h[b]);
                const auto t = EntryRoot(glm::dot(n, n), glm::dot(m, n), glm::dot(m, m) - r * r);
                if (!t || std::abs(o[k] + *t * d[k]) > h[k]) continue;
                const Vec2 out = (m + *t * n) / r;
                Vec3 normal(0.0f);
                normal[a] = out.x;
                normal[b] = out.y;
                nearest.Offer(*t, normal);
            }
        }
    }

    // Corners: a sphere of radius r around each of the 8 corners.
    for (float sx : Signs) {
        for (float sy : Signs) {
            for (float sz : Signs) {
                const Vec3 m = o - Vec3(sx, sy, sz) * h;
                const auto t = EntryRoot(glm::dot(d, d), glm::dot(m, d), glm::dot(m, m) - r * r);
                if (t) nearest.Offer(*t, (m + *t * d) / r);
            }
        }
    }
    return nearest.contact;
}

std::optional<Contact> SphereSphere(const Ray& ray, float radius, Vec3 centre, float shapeRadius) {
    const float reach = radius + shapeRadius;
    if (reach <= 0.0f) return std::nullopt;  // a point: nothing for a ray to meet
    const Vec3 m = ray.origin - centre;
    const float c = glm::dot(m, m) - reach * reach;
    if (c <= 0.0f) return std::nullopt;  // already touching
    const auto t = EntryRoot(glm::dot(ray.direction, ray.direction), glm::dot(m, ray.direction), c);
    if (!t) return std::nullopt;
    return Contact{*t, (m + *t * ray.direction) / reach};
}

}  // namespace Engine::ShapeSweep
