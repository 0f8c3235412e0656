#pragma once
// The interface system: in the input phase it gives the press to the top-most interface element
// under the pointer (which then never reaches the board), tracks the pressed control until the
// pointer goes up, routes typed text to the focused input field, and keeps canvases fitted to
// the screen.
#include <vector>

#include "Engine/Math/Math.h"
#include "Engine/Scene/App.h"

namespace Engine {

class Graphic;
class Selectable;
class Canvas;

class UISystem : public FrameSystem {
public:
    void OnInput() override;
    void OnSceneUnloading(Scene& scene) override;

    // Every graphic of active canvases in drawing order (back to front).
    std::vector<Graphic*> DrawOrder() const;
    // The top-most graphic that takes a press at this screen point, or nullptr.
    Graphic* HitTest(Vec2 screenPoint) const;
    void RegisterCanvas(Canvas* canvas);
    void UnregisterCanvas(Canvas* canvas);
    const std::vector<Canvas*>& Canvases() const { return canvases_; }

private:
    std::vector<Canvas*> canvases_;
    Ref<Selectable> pressed_;
    Ref<Selectable> focused_;
};

}  // namespace Engine
