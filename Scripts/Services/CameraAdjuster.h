#pragma once
// Fits the level camera's orthographic size to the screen's shape once, when the scene starts:
// the size grows with the square of how much narrower the screen is than the base shape.
//
//   auto* fit = cameraObject->AddComponent<CameraAdjuster>();
//   fit->baseOrthographicSize = 11;   // right for a 1080 x 2340 screen
//   // on 1080 x 1920: (0.4615 / 0.5625)^2 x 11 = 7.41
//
// It logs the screen's aspect, the ratio and its square (three information lines). A later
// change of the screen's size is not followed.
#include "Engine/Render/Camera.h"
#include "Engine/Scene/Component.h"

class CameraAdjuster : public Engine::Component {
public:
    static constexpr float BaseAspectRatio = 1080.0f / 2340.0f;  // 6 / 13
    static constexpr float BaseOrthographicSize = 11.0f;

    float baseAspectRatio = BaseAspectRatio;
    float baseOrthographicSize = BaseOrthographicSize;
    Engine::Ref<Engine::Camera> cam;

    void AdjustCamera();
    // The size a screen of `aspect` (width / height) gets.
    static float FittedSize(float aspect, float baseAspect, float baseSize);

protected:
    void OnStart() override;
};
