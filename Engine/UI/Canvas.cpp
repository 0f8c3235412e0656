#include "Engine/UI/Canvas.h"

#include <algorithm>

#include "Engine/Scene/App.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/UISystem.h"

namespace Engine {

// The window letterboxes to the reference aspect, so both ratios agree; when they do not, the
// smaller one keeps the whole reference rect on screen.
float Canvas::ScaleFactor() const {
    const App& app = App::Current();
    return std::min(static_cast<float>(app.ScreenWidth()) / ReferenceWidth,
                    static_cast<float>(app.ScreenHeight()) / ReferenceHeight);
}

void Canvas::FitToScreen() {
    const App& app = App::Current();
    Transform& t = GetTransform();
    t.SetPosition({app.ScreenWidth() * 0.5f, app.ScreenHeight() * 0.5f, 0.0f});
    t.localScale = Vec3(ScaleFactor());
}

// Placed at once, so layout read during the scene build's creation steps is already on screen.
void Canvas::OnCreate() { FitToScreen(); }

void Canvas::OnEnable() { App::Current().GetSystem<UISystem>().RegisterCanvas(this); }

void Canvas::OnDisable() { App::Current().GetSystem<UISystem>().UnregisterCanvas(this); }

}  // namespace Engine
