#pragma once
// The interface system: in the input phase it gives the press to the top-most interface element
// under the pointer (which then never reaches the board), tracks the pressed control until the
// pointer goes up, routes typed text to the focused input field, and keeps canvases fitted to
// the screen.
//
//   auto& ui = App::Current().GetSystem<UISystem>();
//   for (Graphic* g : ui.DrawOrder()) Draw(*g);        // back to front
//   if (Graphic* top = ui.HitTest(point)) ...          // what a press there would land on
//
// A press on any graphic with raycastTarget (under canvas groups that block) is taken, even
// when no control is there or the control is not interactable. Escape is left to the game.
#include <vector>

#include "Engine/Math/Math.h"
#include "Engine/Scene/App.h"

namespace Engine {

class Graphic;
class Selectable;
class InputField;
class Canvas;

class UISystem : public FrameSystem {
public:
    void OnInput() override;
    void OnSceneUnloading(Scene& scene) override;

    // Every graphic of active canvases in drawing order (back to front).
    std::vector<Graphic*> DrawOrder() const;
    // The same into a caller's buffer (cleared first), so drawing each frame allocates nothing.
    void DrawOrder(std::vector<Graphic*>& out) const;
    // The top-most graphic that takes a press at this screen point, or nullptr.
    Graphic* HitTest(Vec2 screenPoint) const;
    void RegisterCanvas(Canvas* canvas);
    void UnregisterCanvas(Canvas* canvas);
    const std::vector<Canvas*>& Canvases() const { return canvases_; }

    // The field that receives typed text, or nullptr.
    InputField* FocusedField() const;
    // Called by InputField::Focus: the previously focused field ends its edit.
    void SetFocusedField(InputField* field);
    Selectable* PressedControl() const { return pressed_.Get(); }

private:
    void HandlePointerUp();
    void HandlePointerDown();
    void RouteKeyboard();

    std::vector<Canvas*> canvases_;
    Ref<Selectable> pressed_;
    Ref<InputField> focused_;
    mutable std::vector<Canvas*> sortedCanvases_;  // scratch of DrawOrder
    mutable std::vector<Graphic*> hitScratch_;     // scratch of HitTest
};

}  // namespace Engine
