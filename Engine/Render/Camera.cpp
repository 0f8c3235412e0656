#include "Engine/Render/Camera.h"

#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "Engine/Render/Screen.h"
#include "Engine/Scene/App.h"
#include "Engine/Scene/SceneObject.h"

namespace Engine {

namespace {

constexpr const char* MainCameraTag = "MainCamera";

// The enabled cameras of the App, in the order they were enabled, so Main() needs no search
// through the scene.
class CameraList : public FrameSystem {
public:
    std::vector<Camera*> cameras;
};

// The camera's axes in the world: it looks along `forward` with `up` towards the screen's top
// and `right` towards the screen's right (the transform's own +z, +y and +x).
struct Axes {
    Vec3 position;
    Vec3 right;
    Vec3 up;
    Vec3 forward;
};

Axes AxesOf(const Transform& t) {
    const Quat rotation = t.Rotation();
    return {t.Position(), rotation * Vec3(1, 0, 0), rotation * Vec3(0, 1, 0), rotation * Vec3(0, 0, 1)};
}

// Screen pixels map to [-1, 1] on both axes; the view's half extents at one unit ahead (for
// perspective) or at any distance (orthographic) scale them into the camera's frame.
Vec2 HalfExtents(const Camera& camera) {
    const float aspect = camera.Aspect();
    const float halfHeight = camera.orthographic ? camera.orthographicSize
                                                 : std::tan(camera.fieldOfView * Deg2Rad * 0.5f);
    return {halfHeight * aspect, halfHeight};
}

Vec2 ScreenToUnit(Vec2 pixels) {
    const Vec2 size(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    return pixels / size * 2.0f - 1.0f;
}

Vec2 UnitToScreen(Vec2 unit) {
    const Vec2 size(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    return (unit * 0.5f + 0.5f) * size;
}

}  // namespace

Camera* Camera::Main() {
    if (!App::HasCurrent()) return nullptr;
    const CameraList* list = App::Current().FindSystem<CameraList>();
    if (!list) return nullptr;
    Camera* first = nullptr;
    for (Camera* camera : list->cameras) {
        const SceneObject& owner = camera->GetSceneObject();
        if (!camera->IsActiveAndEnabled() || owner.IsDestroyed()) continue;
        if (owner.tag == MainCameraTag) return camera;
        if (!first) first = camera;
    }
    return first;
}

void Camera::OnEnable() { App::Current().GetSystem<CameraList>().cameras.push_back(this); }

void Camera::OnDisable() {
    if (!App::HasCurrent()) return;
    if (auto* list = App::Current().FindSystem<CameraList>())
        std::erase(list->cameras, this);
}

float Camera::Aspect() const {
    const int height = Screen::Height();
    return height > 0 ? static_cast<float>(Screen::Width()) / static_cast<float>(height) : 1.0f;
}

// View space is the usual one for the projection (x right, y up, looking down -z), so the
// camera's forward maps to -z. Since the screen's right is the transform's +x, this view is a
// mirror of a right-handed look-at: triangles seen from the front wind clockwise on screen.
Mat4 Camera::ViewMatrix() const {
    const Axes f = AxesOf(GetTransform());
    Mat4 view(1.0f);
    for (int i = 0; i < 3; ++i) {
        view[i][0] = f.right[i];
        view[i][1] = f.up[i];
        view[i][2] = -f.forward[i];
    }
    view[3] = Vec4(-glm::dot(f.right, f.position), -glm::dot(f.up, f.position),
                   glm::dot(f.forward, f.position), 1.0f);
    return view;
}

Mat4 Camera::ProjectionMatrix() const {
    const float aspect = Aspect();
    if (orthographic) {
        const float halfHeight = orthographicSize;
        const float halfWidth = orthographicSize * aspect;
        return glm::ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClip, farClip);
    }
    return glm::perspective(fieldOfView * Deg2Rad, aspect, nearClip, farClip);
}

Ray Camera::ScreenPointToRay(Vec2 screenPixels) const {
    const Axes f = AxesOf(GetTransform());
    const Vec2 offset = ScreenToUnit(screenPixels) * HalfExtents(*this);
    const Vec3 across = f.right * offset.x + f.up * offset.y;
    if (orthographic) return {f.position + across + f.forward * nearClip, f.forward};
    const Vec3 through = across + f.forward;  // the point at one unit ahead
    return {f.position + through * nearClip, glm::normalize(through)};
}

// A perspective camera gives no finite screen position to a point in its own plane (z = 0).
Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Axes f = AxesOf(GetTransform());
    const Vec3 d = world - f.position;
    const Vec3 local(glm::dot(d, f.right), glm::dot(d, f.up), glm::dot(d, f.forward));
    Vec2 offset(local.x, local.y);
    if (!orthographic) offset /= local.z;
    return Vec3(UnitToScreen(offset / HalfExtents(*this)), local.z);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Axes f = AxesOf(GetTransform());
    Vec2 offset = ScreenToUnit(Vec2(screen)) * HalfExtents(*this);
    if (!orthographic) offset *= screen.z;
    return f.position + f.right * offset.x + f.up * offset.y + f.forward * screen.z;
}

}  // namespace Engine
