#include "Engine/Input/InputSystem.h"

namespace Engine {

// Filled in by the input module.
void InputSystem::OnInput() {}
void InputSystem::OnEndFrame() {}

}  // namespace Engine
