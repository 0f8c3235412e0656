#pragma once
// The main camera as the renderer needs it for one frame: matrices, basis and whether the
// camera's projection shows the world mirrored (which flips which winding faces front).
#include "Engine/Math/Color.h"
#include "Engine/Math/Math.h"

namespace Engine {
class Camera;
}

namespace Engine::Platform {

struct CameraView {
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Mat4 viewProj{1.0f};
    Vec3 position{0.0f};
    Vec3 forward{0.0f, 0.0f, 1.0f};
    Vec3 right{1.0f, 0.0f, 0.0f};  // the screen's right and up, in world space
    Vec3 up{0.0f, 1.0f, 0.0f};
    bool orthographic = true;
    bool mirrored = false;
    Color background = Color::Black();

    static CameraView Of(const Camera& camera);
    // Depth along the view direction, for sorting back to front.
    float Depth(Vec3 world) const { return glm::dot(world - position, forward); }
    // Where the camera is, for lighting: a position (w = 1) or, orthographic, the direction
    // towards it (w = 0).
    Vec4 LightingEye() const { return orthographic ? Vec4(-forward, 0.0f) : Vec4(position, 1.0f); }
};

}  // namespace Engine::Platform
