/*
 * Fills a bar over the configured delay, then has ScenesManager load a scene. The tween's
 * completion marks the bar full; from then on OnUpdate keeps retrying until the optional ready
 * check passes.
 */
#include "Scripts/Flow/LoadingSlider.h"

#include "Engine/Tween/Tween.h"
#include "Scripts/Flow/ABManager.h"
#include "Scripts/Flow/ScenesManager.h"

using namespace Engine;

void LoadingSlider::OnStart() {
    const float duration = ABManager::Instance ? ABManager::Instance->loadingSceneDelayTime : 0.0f;
    if (!slider) {
        full_ = true;
        LoadWhenReady();
        return;
    }
    Ref<Slider> bar = slider;
    // The callback checks this Ref because the component may be gone when the tween completes.
    Ref<LoadingSlider> self(this);
    Tweens::To([bar] { return bar ? bar->Value() : 1.0f; },
               [bar](float value) {
                   if (bar) bar->SetValue(value);
               },
               1.0f, duration, slider.Get())
        .OnComplete([self] {
            if (!self) return;
            self->full_ = true;
            self->LoadWhenReady();
        });
}

void LoadingSlider::OnUpdate() { LoadWhenReady(); }

void LoadingSlider::LoadWhenReady() {
    if (!full_ || loading_ || (ready && !ready())) return;
    // Set before the load so that later updates cannot request it twice.
    loading_ = true;
    if (ScenesManager::Instance) ScenesManager::Instance->LoadScene();
}
