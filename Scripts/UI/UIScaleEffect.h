#pragma once
// An endless scale pulse: down to `minScale` over `scaleSpeedTime`, up to `maxScale` over
// `scaleSpeedTime`, for as long as the object lives. Starts on its first frame, from whatever
// scale the object has.
//
//   auto* pulse = button->AddComponent<UIScaleEffect>();
//   pulse->minScale = 0.95f; pulse->maxScale = 1.05f; pulse->scaleSpeedTime = 0.5f;
#include "Engine/Math/Math.h"
#include "Engine/Scene/Component.h"

class UIScaleEffect : public Engine::Component {
public:
    float scaleSpeedTime = 0.0f;
    float maxScale = 0.0f;
    float minScale = 0.0f;
    Engine::Vec3 maxVector3{0.0f};
    Engine::Vec3 minVector3{0.0f};

    void ScaleMinStart();
    void ScaleMaxStart();

protected:
    void OnStart() override;
};
