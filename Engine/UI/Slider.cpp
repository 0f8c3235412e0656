#include "Engine/UI/Controls.h"
#include "Engine/UI/RectTransform.h"

namespace Engine {

namespace {
// NaN (a 0/0 progress) reads as empty rather than poisoning the fill.
float Clamp01(float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }
}  // namespace

void Slider::SetValue(float v) {
    const float clamped = Clamp01(v);
    if (clamped == value_) return;
    SetValueWithoutNotify(clamped);
    onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamp01(v);
    UpdateFill();
}

void Slider::OnCreate() { UpdateFill(); }

// The fill keeps its offsets from its anchors, so it spans from its left anchor to the value
// whatever its pivot.
void Slider::UpdateFill() {
    if (!fillRect) return;
    const Vec2 offset = fillRect->AnchoredPosition();
    fillRect->anchorMax.x = value_;
    fillRect->SetAnchoredPosition(offset);
}

}  // namespace Engine
