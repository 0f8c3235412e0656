#pragma once
// A camera: orthographic or perspective, looking along its transform's forward (+z) with +y up.
//
//   Camera* cam = Camera::Main();
//   Ray ray = cam->ScreenPointToRay({x, y});      // pixels, origin at the bottom left
//   Vec3 s = cam->WorldToScreenPoint(worldPos);   // (pixels x, pixels y, distance ahead)
//
// The aspect ratio is the screen's (App::ScreenWidth / ScreenHeight).
#include "Engine/Math/Color.h"
#include "Engine/Math/Math.h"
#include "Engine/Scene/Component.h"

namespace Engine {

class Camera : public Component {
public:
    bool orthographic = true;
    float orthographicSize = 11.0f;  // half the view height in world units
    float fieldOfView = 60.0f;       // vertical, degrees
    float nearClip = 0.1f;
    float farClip = 200.0f;
    Color backgroundColor{0.1f, 0.1f, 0.12f, 1.0f};
    int depth = 0;  // cameras draw from low depth to high

    // The first enabled camera on an active object tagged "MainCamera", else the first enabled
    // camera, else nullptr.
    static Camera* Main();

    float Aspect() const;
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;
    Ray ScreenPointToRay(Vec2 screenPixels) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;  // z: distance ahead of the camera

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
