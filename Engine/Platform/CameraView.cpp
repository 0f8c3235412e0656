#include "Engine/Platform/CameraView.h"

#include "Engine/Render/Camera.h"
#include "Engine/Scene/Transform.h"

namespace Engine::Platform {

CameraView CameraView::Of(const Camera& camera) {
    CameraView v;
    v.view = camera.ViewMatrix();
    v.projection = camera.ProjectionMatrix();
    v.viewProj = v.projection * v.view;
    const Transform& t = camera.GetTransform();
    v.position = t.Position();
    v.orthographic = camera.orthographic;
    v.background = camera.backgroundColor;

    // The screen's axes in world space: where a step right or up on screen lands.
    const Mat4 inverse = glm::inverse(v.viewProj);
    auto unproject = [&](Vec3 ndc) {
        Vec4 p = inverse * Vec4(ndc, 1.0f);
        return Vec3(p) / p.w;
    };
    const Vec3 centre = unproject({0, 0, 0});
    v.right = glm::normalize(unproject({0.01f, 0, 0}) - centre);
    v.up = glm::normalize(unproject({0, 0.01f, 0}) - centre);
    v.forward = glm::normalize(unproject({0, 0, 0.5f}) - unproject({0, 0, -0.5f}));
    // A triangle turned towards the camera should come out counter-clockwise on screen.
    // (right, up) seen from the camera is counter-clockwise exactly when right x up points back
    // at the camera.
    v.mirrored = glm::dot(glm::cross(v.right, v.up), v.forward) > 0.0f;
    return v;
}

}  // namespace Engine::Platform
