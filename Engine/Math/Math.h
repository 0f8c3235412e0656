#pragma once
// Math types of the engine: glm vectors and quaternions under our own short names, plus the
// angle conventions every module shares.
//
//   Vec3 p = {1, 0, 2};
//   Quat q = QuatFromEuler({0, 90, 0});   // degrees; yaw 90 turns +z towards +x
//   Vec3 e = EulerFromQuat(q);            // back to degrees, each in [0, 360)
//
// Euler angles are applied z first, then x, then y (roll, pitch, yaw), so a yaw never tilts
// the roll axis. World axes: +y is up, the board lies in the x-z plane, +z runs towards the
// merge row.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

constexpr float Pi = 3.14159265358979323846f;
constexpr float Deg2Rad = Pi / 180.0f;
constexpr float Rad2Deg = 180.0f / Pi;

// Rotation from Euler angles in degrees (z, then x, then y).
Quat QuatFromEuler(Vec3 degrees);
// Euler angles in degrees, each in [0, 360), of a rotation.
Vec3 EulerFromQuat(Quat q);
// Signed shortest difference from angle a to angle b in degrees, in (-180, 180].
float DeltaAngle(float a, float b);
// Angle wrapped into [0, 360).
float WrapAngle(float degrees);

inline Quat IdentityQuat() { return Quat(1.0f, 0.0f, 0.0f, 0.0f); }

}  // namespace Engine

namespace Engine {
// A ray with a unit direction.
struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};
    Vec3 At(float distance) const { return origin + direction * distance; }
};
}  // namespace Engine
