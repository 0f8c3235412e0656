#pragma once
// The camera rig's noise stage: while its amplitude gain is above zero it shakes the camera
// about its resting place with smooth noise; at gain 0 the camera is back exactly where it was.
// The camera controller's shake drives the gain (1 for 0.2 s, then 0); the profile (how far,
// how fast) is set where the camera is laid out.
//
//   auto* noise = cameraObject->AddComponent<CameraNoise>();
//   noise->amplitude = 0.12f;      // world units at gain 1
//   noise->amplitudeGain = 1;      // shaking
#include "Engine/Math/Math.h"
#include "Engine/Scene/Component.h"

class CameraNoise : public Engine::Component {
public:
    float amplitudeGain = 0.0f;
    float frequencyGain = 1.0f;
    float amplitude = 0.12f;  // world units, across and up the screen, at gain 1
    float frequency = 11.0f;  // wobbles per second at gain 1

    // How far the camera stands from its resting place this frame.
    Engine::Vec3 Offset() const { return offset_; }

protected:
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    void TakeBack();
    Engine::Vec3 offset_{0.0f};
    double phase_ = 0.0;
};
