#pragma once
// An endless opacity pulse on an interface graphic: down to `fadeValeu` over `fadeTime`, back
// to 1 over `fadeTime`, for as long as the object lives. Starts on its first frame.
//
//   auto* pulse = label->AddComponent<UIFadeInOutEffect>();
//   pulse->fadeValeu = 0.35f;
//   pulse->fadeTime = 0.6f;
#include "Engine/Scene/Component.h"
#include "Engine/UI/RectTransform.h"

class UIFadeInOutEffect : public Engine::Component {
public:
    Engine::Ref<Engine::RectTransform> myRect;
    float fadeValeu = 0.0f;
    float fadeTime = 0.0f;

    void FadeStart();
    void FadeFinished();

protected:
    void OnStart() override;
};
