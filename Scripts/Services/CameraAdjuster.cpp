/*
 * Sets the camera's orthographic size once at start, from the screen's width over height.
 */
#include "Scripts/Services/CameraAdjuster.h"

#include "Engine/Log/Log.h"
#include "Engine/Render/Screen.h"
#include "Engine/Scene/SceneObject.h"

using namespace Engine;

// At 1080 x 2400 the aspect is 0.45: (0.4615 / 0.45)^2 x 11 is about 11.57.
float CameraAdjuster::FittedSize(float aspect, float baseAspect, float baseSize) {
    const float ratio = baseAspect / aspect;
    return ratio * ratio * baseSize;
}

void CameraAdjuster::OnStart() {
    cam = GetComponent<Camera>();
    AdjustCamera();
}

void CameraAdjuster::AdjustCamera() {
    const int height = Screen::Height();
    // A zero height would divide by zero here, a zero width in the ratio.
    if (height <= 0 || Screen::Width() <= 0) return;  // no screen yet: keep the laid-out size
    const float a = static_cast<float>(Screen::Width()) / static_cast<float>(height);
    const float ratio = baseAspectRatio / a;
    Log::Info("{}", a);
    Log::Info("{}", ratio);
    Log::Info("{}", ratio * ratio);
    if (cam) cam->orthographicSize = FittedSize(a, baseAspectRatio, baseOrthographicSize);
}
