/*
 * Shrinks a control's transform while it is held and puts the saved scale back on release or
 * disable, while enabling and each late update recolour the target graphic to match whether the
 * control can be used.
 */
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Graphic.h"

namespace Engine {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::ChainInteractable(GetTransform());
}

void Selectable::PointerDown() {
    if (pressed_ || !IsInteractable()) return;
    pressed_ = true;
    Transform& t = GetTransform();
    // Saved before the shrink, so Release restores it exactly: an x scale of 2 with a pressedScale
    // of 0.5 shows as 1, then returns to 2.
    restScale_ = t.localScale;
    t.localScale = restScale_ * pressedScale;
}

void Selectable::PointerUp(bool inside) { Release(); }

Vec3 Selectable::RestScale() const { return pressed_ ? restScale_ : GetTransform().localScale; }

void Selectable::Release() {
    if (!pressed_) return;
    pressed_ = false;
    GetTransform().localScale = restScale_;
}

void Selectable::OnEnable() { UpdateTint(); }
void Selectable::OnLateUpdate() { UpdateTint(); }
void Selectable::OnDisable() { Release(); }

// Kept up to date every frame: the canvas groups above change under tweens.
void Selectable::UpdateTint() {
    if (targetGraphic) targetGraphic->tint_ = IsInteractable() ? Color::White() : DisabledTint;
}

}  // namespace Engine
