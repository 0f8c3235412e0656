/*
 * Looks up the button on the same object at creation and hooks its click to DoAction; destruction
 * runs through DestroySafely to remove that listener.
 */
#include "Core/UI/UIButton.h"

#include "Core/Utility/Errors.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Controls.h"

namespace Core::UI {

void UIButton::OnCreate() {
    InitializeDependencies();
    ListenEvents();
}

void UIButton::InitializeDependencies() {
    _button = GetComponent<Engine::Button>();
    if (!_button) throw NullReferenceError("Button component not found!");
}

void UIButton::ListenEvents() { _listener = _button->onClick.AddListener([this] { DoAction(); }); }

void UIButton::OnDestroy() { DestroySafely(); }

void UIButton::DestroySafely() { UnsubscribeFromEvents(); }

void UIButton::UnsubscribeFromEvents() {
    // Id 0 stands for no subscription, so a repeated call or a creation that failed removes
    // nothing.
    if (_button && _listener) _button->onClick.RemoveListener(_listener);
    _listener = 0;
}

}  // namespace Core::UI
