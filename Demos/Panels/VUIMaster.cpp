/*
 * Runs a panel's open and close cycle as tweens whose completions call the next step. Open leads
 * to AnimationBegin; Close leads to AnimationFinish, which ends in ShotDown, where the panel is
 * parked out of sight. Open therefore has to undo what ShotDown and the finish step left behind
 * for the same animation type. Slide distances come from VCanvas::canvasSize and are zero until a
 * canvas has set it.
 */
#include "Demos/Panels/VUIMaster.h"

#include <functional>

#include "Engine/Math/Math.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Scene/Transform.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Demos/Panels/VCanvas.h"

namespace {

constexpr float PopupAlertClosedScale = 0.5f;

// A tween completion that runs one step of the panel, unless the panel has gone meanwhile.
std::function<void()> StepOf(VUIMaster* panel, void (VUIMaster::*step)()) {
    // Holds a Ref and not the raw pointer, because the tween can outlast the panel. The steps are
    // virtual, so the call through the member pointer reaches a subclass's override.
    return [panel = Engine::Ref<VUIMaster>(panel), step] {
        if (VUIMaster* live = panel.Get()) (live->*step)();
    };
}

}  // namespace

// Either component may be absent; an override has to call this one, or both pointers stay null.
void VUIMaster::OnCreate() {
    myCanvasGroup = GetComponent<Engine::CanvasGroup>();
    myRect = GetComponent<Engine::RectTransform>();
}

void VUIMaster::SetAlpha(float alpha) {
    if (myCanvasGroup) myCanvasGroup->alpha = alpha;
}

// Without a group the panel counts as opaque.
float VUIMaster::Alpha() const { return myCanvasGroup ? myCanvasGroup->alpha : 1.0f; }

void VUIMaster::SetInteractable(bool interactable) {
    if (myCanvasGroup) myCanvasGroup->interactable = interactable;
}

void VUIMaster::Open(float closeTime) {
    using namespace Engine;
    Transform& t = GetTransform();
    const auto begin = StepOf(this, &VUIMaster::AnimationBegin);
    switch (animationType) {
        case AnimationType::alpha:
            // ShotDown parks a fading panel two canvas heights up, so it has to come back before
            // the fade can be seen.
            t.localPosition.y = 0.0f;
            if (myCanvasGroup) Tweens::Fade(*myCanvasGroup, 1.0f, animationTime).OnComplete(begin);
            break;
        case AnimationType::horizontal:
        case AnimationType::vertical: {
            // The finish step leaves alpha at 0, and a slide has no fade to bring it back.
            if (Alpha() < 1.0f) SetAlpha(1.0f);
            // Anchored position (0, 0, 0): the local position minus the anchored offset.
            const Vec2 anchored = myRect ? myRect->AnchoredPosition() : Vec2(t.localPosition);
            // With local (0, 1620) and anchored (0, 1600) the target is (0, 20). Without a rect
            // the subtraction cancels out and the target is the local origin.
            const Vec3 home(Vec2(t.localPosition) - anchored, 0.0f);
            Tweens::LocalMove(t, home, animationTime).OnComplete(begin);
            break;
        }
        case AnimationType::popup:
        case AnimationType::popupAlert:
            Tweens::Scale(t, Vec3(1.0f), animationTime).SetEase(Ease::InOutBack).OnComplete(begin);
            if (myCanvasGroup) Tweens::Fade(*myCanvasGroup, 1.0f, animationTime).OnComplete(begin);
            break;
        default:  // a value outside the enumeration animates nothing
            break;
    }
    // The wait starts together with the animation: with closeTime 2 and a 0.5 s opening, the panel
    // stands fully open for about 1.5 s.
    if (closeTime > 0.0f) StartRoutine(CloseAfter(closeTime));
}

Engine::Routine VUIMaster::CloseAfter(float seconds) {
    co_await Engine::WaitSeconds{seconds};
    Close();
}

// Listeners run before the panel is made interactable. It may run twice for one opening, so an
// override has to bear repetition.
void VUIMaster::AnimationBegin() {
    if (onBegin.HasListeners()) onBegin.Invoke();
    SetInteractable(true);
}

void VUIMaster::Close() {
    using namespace Engine;
    Transform& t = GetTransform();
    const auto finish = StepOf(this, &VUIMaster::AnimationFinish);
    // The close slides one canvas length and ShotDown then parks at two: on a 1080 x 1920 canvas,
    // `horizontal` ends its tween at y = 1920 and rests at 3840.
    const Vec2 canvas = VCanvas::canvasSize;
    switch (animationType) {
        case AnimationType::alpha:
            if (myCanvasGroup) Tweens::Fade(*myCanvasGroup, 0.0f, animationTime).OnComplete(finish);
            break;
        case AnimationType::horizontal:
            Tweens::LocalMoveY(t, canvas.y, animationTime).OnComplete(finish);
            break;
        case AnimationType::vertical:
            Tweens::LocalMoveX(t, canvas.x, animationTime).OnComplete(finish);
            break;
        case AnimationType::popup:
        case AnimationType::popupAlert: {
            const float closed = animationType == AnimationType::popup ? 0.0f : PopupAlertClosedScale;
            Tweens::Scale(t, Vec3(closed), animationTime).SetEase(Ease::InOutBack).OnComplete(finish);
            if (myCanvasGroup) Tweens::Fade(*myCanvasGroup, 0.0f, animationTime).OnComplete(finish);
            break;
        }
        default:
            break;
    }
}

// When two tweens finish a popup this runs twice: onEnd is raised both times, while dynamicOnEnd
// is already empty the second time, so its listeners run once.
void VUIMaster::AnimationFinish() {
    onEnd.Invoke();
    dynamicOnEnd.Invoke();
    dynamicOnEnd.RemoveAllListeners();
    // Done here for any type, since ShotDown does not reset alpha for the slides, nor alpha or
    // interactability for `popup`.
    SetInteractable(false);
    SetAlpha(0.0f);
    ShotDown();
}

// Also called directly at start-up to hide panels that were never opened, so it cannot rely on a
// close animation having run.
void VUIMaster::ShotDown() {
    Engine::Transform& t = GetTransform();
    const Engine::Vec2 canvas = VCanvas::canvasSize;
    switch (animationType) {
        case AnimationType::alpha:
            SetAlpha(0.0f);
            SetInteractable(false);
            t.localPosition.y = 2.0f * canvas.y;
            break;
        case AnimationType::horizontal:
            SetInteractable(false);
            t.localPosition.y = 2.0f * canvas.y;
            break;
        case AnimationType::vertical:
            SetInteractable(false);
            t.localPosition.x = 2.0f * canvas.x;
            break;
        case AnimationType::popup:
            // Scale 0 alone leaves nothing to see or tap; alpha and interactability stay as they
            // were.
            t.localScale = Engine::Vec3(0.0f);
            break;
        case AnimationType::popupAlert:
        default:
            SetAlpha(0.0f);
            SetInteractable(false);
            t.localScale = Engine::Vec3(0.0f);
            break;
    }
}
