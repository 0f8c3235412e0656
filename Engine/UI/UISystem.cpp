#include "Engine/UI/UISystem.h"

namespace Engine {

// Filled in by the interface module.
void UISystem::OnInput() {}
void UISystem::OnSceneUnloading(Scene&) {}
std::vector<Graphic*> UISystem::DrawOrder() const { return {}; }
Graphic* UISystem::HitTest(Vec2) const { return nullptr; }
void UISystem::RegisterCanvas(Canvas* canvas) { canvases_.push_back(canvas); }
void UISystem::UnregisterCanvas(Canvas*) {}

}  // namespace Engine
