/*
 * Two linear scale tweens hand over to each other on completion, so the pulse needs no per-frame
 * code.
 */
#include "Scripts/UI/UIScaleEffect.h"

#include "Engine/Scene/SceneObject.h"
#include "Engine/Tween/Tween.h"

using namespace Engine;

void UIScaleEffect::OnStart() {
    // Both limits are read once here; changing minScale or maxScale later has no effect.
    maxVector3 = Vec3(maxScale);
    minVector3 = Vec3(minScale);
    ScaleMinStart();
}

void UIScaleEffect::ScaleMinStart() {
    Tweens::Scale(GetTransform(), minVector3, scaleSpeedTime).SetEase(Ease::Linear).OnComplete([self = Ref<UIScaleEffect>(this)] {
        if (self) self->ScaleMaxStart();
    });
}

void UIScaleEffect::ScaleMaxStart() {
    Tweens::Scale(GetTransform(), maxVector3, scaleSpeedTime).SetEase(Ease::Linear).OnComplete([self = Ref<UIScaleEffect>(this)] {
        if (self) self->ScaleMinStart();
    });
}
