#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Graphic.h"

namespace Engine {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowGraphic();
}

void Toggle::PointerUp(bool inside) {
    const bool wasPressed = pressed_;
    Selectable::PointerUp(inside);
    if (wasPressed && inside && IsActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

// The builder sets graphic and the state before the creation step.
void Toggle::OnCreate() { ShowGraphic(); }

void Toggle::ShowGraphic() {
    if (!graphic) return;
    // A checkmark on the toggle's own object must not switch the toggle off with it.
    if (&graphic->GetSceneObject() == &GetSceneObject())
        graphic->SetEnabled(isOn_);
    else
        graphic->GetSceneObject().SetActive(isOn_);
}

}  // namespace Engine
