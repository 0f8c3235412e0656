#include "Engine/Tween/RotationShake.h"

#include <algorithm>
#include <cmath>

namespace Engine::RotationShake {

namespace {

constexpr int MinSegments = 2;
constexpr float HalfTurn = 180.0f;
constexpr float MinDrawLength = 0.1f;  // keeps random directions away from the degenerate zero

uint64_t NextRandom(uint64_t& seed) {
    uint64_t z = (seed += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Uniform in [-1, 1].
float Signed(uint64_t& seed) {
    return static_cast<float>(NextRandom(seed) >> 40) * (2.0f / 16777216.0f) - 1.0f;
}

// A random unit vector in the space of the axes where mask is 1.
Vec3 RandomDirection(Vec3 mask, uint64_t& seed) {
    for (;;) {
        Vec3 v = Vec3(Signed(seed), Signed(seed), Signed(seed)) * mask;
        float length = glm::length(v);
        if (length >= MinDrawLength && length <= 1.0f) return v / length;
    }
}

// `dir` turned by `degrees` inside the moving axes: in a plane about the still axis, in space
// about a random axis at right angles to it, and on a line it can only flip.
Vec3 Turn(Vec3 dir, float degrees, Vec3 mask, int movingAxes, uint64_t& seed) {
    if (movingAxes == 1) return -dir;
    Vec3 axis;
    if (movingAxes == 2) {
        axis = Vec3(1.0f) - mask;
    } else {
        do axis = glm::cross(dir, RandomDirection(mask, seed));
        while (glm::length(axis) < MinDrawLength);
        axis = glm::normalize(axis);
    }
    float radians = degrees * Deg2Rad;
    return dir * std::cos(radians) + glm::cross(axis, dir) * std::sin(radians);
}

}  // namespace

int SegmentCount(int vibrato, float duration) {
    return std::max(MinSegments, static_cast<int>(static_cast<float>(vibrato) * duration));
}

void BuildPoints(std::vector<Vec3>& points, int segments, Vec3 strength, float randomness,
                 bool fadeOut, uint64_t& seed) {
    points.assign(static_cast<size_t>(segments), Vec3(0.0f));
    Vec3 mask(strength.x != 0.0f, strength.y != 0.0f, strength.z != 0.0f);
    int movingAxes = static_cast<int>(mask.x + mask.y + mask.z);
    if (movingAxes == 0) return;
    randomness = std::clamp(randomness, 0.0f, HalfTurn);
    Vec3 dir = RandomDirection(mask, seed);
    for (int i = 0; i + 1 < segments; ++i) {
        if (i > 0) dir = Turn(dir, HalfTurn + randomness * Signed(seed), mask, movingAxes, seed);
        float amplitude = fadeOut ? 1.0f - static_cast<float>(i + 1) / segments : 1.0f;
        points[i] = glm::clamp(dir, -1.0f, 1.0f) * strength * amplitude;
    }
}

Vec3 OffsetAt(const std::vector<Vec3>& points, float progress, Ease ease) {
    int count = static_cast<int>(points.size());
    if (count == 0) return Vec3(0.0f);
    float scaled = std::clamp(progress, 0.0f, 1.0f) * count;
    int segment = std::min(static_cast<int>(scaled), count - 1);
    Vec3 from = segment == 0 ? Vec3(0.0f) : points[segment - 1];
    return glm::mix(from, points[segment], EaseValue(ease, scaled - segment));
}

}  // namespace Engine::RotationShake
