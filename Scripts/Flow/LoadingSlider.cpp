/*
 * Tweens the slider to 1 over the delay held by ABManager, then has ScenesManager load the level;
 * without a slider it loads at once.
 */
#include "Scripts/Flow/LoadingSlider.h"

#include "Engine/Tween/Tween.h"
#include "Scripts/Flow/ABManager.h"
#include "Scripts/Flow/ScenesManager.h"

using namespace Engine;

void LoadingSlider::OnStart() {
    const float duration = ABManager::Instance ? ABManager::Instance->loadingSceneDelayTime : 0.0f;
    auto loadLevel = [] {
        if (ScenesManager::Instance) ScenesManager::Instance->LoadScene();
    };
    if (!slider) {
        loadLevel();
        return;
    }
    Ref<Slider> bar = slider;
    // The callbacks check the bar on each call; if it is gone, the getter answers with the end
    // value.
    Tweens::To([bar] { return bar ? bar->Value() : 1.0f; },
               [bar](float value) {
                   if (bar) bar->SetValue(value);
               },
               1.0f, duration, slider.Get())
        .OnComplete(loadLevel);
}
