/*
 * Turns a finished press into onClick, with Click() as the shared path for pointer and code.
 */
#include "Engine/UI/Controls.h"

namespace Engine {

void Button::Click() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::PointerUp(bool inside) {
    // Read before the base call, since Release() clears pressed_.
    const bool wasPressed = pressed_;
    Selectable::PointerUp(inside);
    if (wasPressed && inside) Click();
}

}  // namespace Engine
