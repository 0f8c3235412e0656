/*
 * Two linear opacity tweens start each other from their completion callbacks, so no update method
 * or timer drives the pulse.
 */
#include "Scripts/UI/UIFadeInOutEffect.h"

#include "Engine/Scene/SceneObject.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/Graphic.h"

using namespace Engine;

void UIFadeInOutEffect::OnStart() {
    myRect = GetComponent<RectTransform>();
    FadeStart();
}

void UIFadeInOutEffect::FadeStart() {
    // The graphic is looked up anew for each half, and the pulse ends for good if none is found.
    Graphic* graphic = GetComponent<Graphic>();
    if (!graphic) return;
    Tweens::Fade(*graphic, fadeValeu, fadeTime).SetEase(Ease::Linear).OnComplete([self = Ref<UIFadeInOutEffect>(this)] {
        if (self) self->FadeFinished();
    });
}

void UIFadeInOutEffect::FadeFinished() {
    Graphic* graphic = GetComponent<Graphic>();
    if (!graphic) return;
    Tweens::Fade(*graphic, 1.0f, fadeTime).SetEase(Ease::Linear).OnComplete([self = Ref<UIFadeInOutEffect>(this)] {
        if (self) self->FadeStart();
    });
}
