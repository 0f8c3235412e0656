#pragma once
// The base of every panel and popup: one scene object with a canvas group and an interface
// transform that opens, closes and hides by its animation type.
//
//   panel->animationType = AnimationType::popup;
//   panel->onEnd.AddListener([] { ... });     // after every close animation
//   panel->Open(2.0f);                        // opens, and closes again 2 s later
//
// Opening fades or slides or grows the panel in and then makes it interactable (the begin
// step, raising onBegin); closing animates it out and then hides it (the finish step, raising
// onEnd, then the one-shot dynamicOnEnd listeners). The two popup types run two tweens at once
// and each one's completion runs the step, so their begin and finish steps run twice.
#include <string>

#include "Engine/Routine/Routine.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Event.h"
#include "Demos/Panels/AnimationType.h"

namespace Engine {
class CanvasGroup;
class RectTransform;
}  // namespace Engine

class VUIMaster : public Engine::Component {
public:
    static constexpr float DefaultAnimationTime = 0.5f;

    std::string Id;
    AnimationType animationType = AnimationType::alpha;
    float animationTime = DefaultAnimationTime;
    Engine::Event<> onBegin;
    Engine::Event<> onEnd;
    Engine::Event<> dynamicOnEnd;  // emptied after every finish step
    Engine::CanvasGroup* myCanvasGroup = nullptr;
    Engine::RectTransform* myRect = nullptr;

    // Animates in; with closeTime > 0 the close follows that many seconds of scaled time later.
    virtual void Open(float closeTime);
    virtual void AnimationBegin();
    virtual void Close();
    // Hides at once, without animation.
    virtual void ShotDown();
    virtual void AnimationFinish();

protected:
    void OnCreate() override;

    // Canvas group writes that tolerate a scene object without a group.
    void SetAlpha(float alpha);
    float Alpha() const;
    void SetInteractable(bool interactable);

private:
    Engine::Routine CloseAfter(float seconds);
};
