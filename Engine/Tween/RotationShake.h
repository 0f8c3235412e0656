#pragma once
// The path of a rotation shake: waypoints as Euler offsets (degrees) from the start rotation,
// evenly spaced in time. Each waypoint's direction is the previous one turned by 180 degrees
// plus or minus a random angle up to the randomness; the last waypoint is no offset at all.
//
//   RotationShake::BuildPoints(points, RotationShake::SegmentCount(10, 1.0f), {20, 20, 20},
//                              90.0f, /*fadeOut=*/true, seed);
//   Vec3 offset = RotationShake::OffsetAt(points, 0.5f, Ease::OutQuad);
#include <cstdint>
#include <vector>

#include "Engine/Math/Math.h"
#include "Engine/Tween/Tween.h"

namespace Engine::RotationShake {

// int(vibrato x duration), at least 2.
int SegmentCount(int vibrato, float duration);

// Fills `points` with `segments` waypoints. Only the axes of non-zero strength move, each
// within its strength; with fadeOut the amplitude falls linearly to nothing at the end.
// `seed` is the deterministic random source and moves on.
void BuildPoints(std::vector<Vec3>& points, int segments, Vec3 strength, float randomness,
                 bool fadeOut, uint64_t& seed);

// The offset at `progress` in [0, 1]; each segment is eased with `ease`.
Vec3 OffsetAt(const std::vector<Vec3>& points, float progress, Ease ease);

}  // namespace Engine::RotationShake
