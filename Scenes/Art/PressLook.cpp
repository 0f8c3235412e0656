/*
 * Eases a single press amount between 0 and 1 and derives the offsets and the face colour from it.
 * OnStart records the rest look, and OnUpdate works from that record and not from the current
 * values, so repeated presses can't drift.
 */
#include "Scenes/Art/PressLook.h"

#include <algorithm>

#include "Engine/Scene/SceneObject.h"
#include "Engine/Scene/Transform.h"
#include "Engine/Time/Time.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Graphic.h"

namespace Art {

void PressLook::OnStart() {
    _control = GetComponent<Engine::Selectable>();
    if (face) restY_ = face->localPosition.y;
    if (label) labelRestY_ = label->localPosition.y;
    if (auto* g = faceGraphic.Get()) restColor_ = g->color;
}

void PressLook::OnUpdate() {
    Engine::Selectable* control = _control.Get();
    const float target = control && control->IsPressed() && control->IsInteractable() ? 1.0f : 0.0f;
    const float step = Speed * Engine::Time::RealDelta();
    // The min and max stop the step at the target; a full press takes about 0.036 seconds.
    const float next = target > amount_ ? std::min(target, amount_ + step) : std::max(target, amount_ - step);
    if (next == amount_) return;
    amount_ = next;
    if (face) face->localPosition.y = restY_ - sink * amount_;
    if (label) label->localPosition.y = labelRestY_ - sink * amount_;
    if (auto* g = faceGraphic.Get()) {
        // Fully pressed, k is 0.86; alpha is left alone.
        const float k = 1.0f - (1.0f - Darken) * amount_;
        g->color = {restColor_.r * k, restColor_.g * k, restColor_.b * k, restColor_.a};
    }
}

}  // namespace Art
