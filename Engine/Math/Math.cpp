#include "Engine/Math/Math.h"

#include <cmath>

namespace Engine {

Quat QuatFromEuler(Vec3 degrees) {
    const Quat qx = glm::angleAxis(degrees.x * Deg2Rad, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(degrees.y * Deg2Rad, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(degrees.z * Deg2Rad, Vec3(0, 0, 1));
    return qy * qx * qz;
}

Vec3 EulerFromQuat(Quat q) {
    // R = Ry * Rx * Rz; m[col][row] in glm.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float m12 = m[2][1];  // row 1, col 2 = -sin(x)
    const float sx = glm::clamp(-m12, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);  // row 0 col 2 / row 2 col 2
        z = std::atan2(m[0][1], m[1][1]);  // row 1 col 0 / row 1 col 1
    } else {
        // Looking straight up or down: roll folds into yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {WrapAngle(x * Rad2Deg), WrapAngle(y * Rad2Deg), WrapAngle(z * Rad2Deg)};
}

float WrapAngle(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360.0f;
    if (a >= 360.0f - 1e-4f) a = 0.0f;
    return a;
}

float DeltaAngle(float a, float b) {
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

}  // namespace Engine
