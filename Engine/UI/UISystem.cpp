#include "Engine/UI/UISystem.h"

#include <algorithm>

#include "Engine/Input/Input.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"

namespace Engine {

namespace {

// Graphics of one canvas's subtree, depth first in sibling order, active objects only. A canvas
// nested inside draws with its own sorting order, not here.
void CollectGraphics(const Transform& t, bool isCanvasRoot, std::vector<Graphic*>& out) {
    const SceneObject& o = t.GetSceneObject();
    if (!o.ActiveSelf() || o.IsDestroyed()) return;
    if (!isCanvasRoot && o.GetComponent<Canvas>()) return;
    for (auto& component : o.Components())
        if (auto* g = dynamic_cast<Graphic*>(component.get()); g && g->IsActiveAndEnabled()) out.push_back(g);
    for (const Transform* child : t.Children()) CollectGraphics(*child, false, out);
}

Selectable* ControlOf(Graphic* graphic) {
    return graphic ? graphic->GetSceneObject().GetComponentInParent<Selectable>() : nullptr;
}

}  // namespace

void UISystem::OnInput() {
    // The screen can change size between frames (a window resize, a test).
    for (Canvas* canvas : canvases_) canvas->FitToScreen();
    // A release before a press: the earlier press ends before a new one can begin.
    if (Input::PointerUp()) HandlePointerUp();
    if (Input::RawPointerDown()) HandlePointerDown();
    RouteKeyboard();
}

void UISystem::HandlePointerUp() {
    Selectable* control = pressed_.Get();
    pressed_.Reset();
    if (!control) return;
    // Measured on the control at its own size: the press's shrink must not turn a release near
    // its edge (or anywhere near the screen's edge, on a full-screen one) into a miss.
    Transform& t = control->GetTransform();
    const Vec3 pressedScale = t.localScale;
    t.localScale = control->RestScale();
    const bool inside = ControlOf(HitTest(Input::PointerPosition())) == control;
    t.localScale = pressedScale;
    control->PointerUp(inside);
}

void UISystem::HandlePointerDown() {
    Graphic* hit = HitTest(Input::PointerPosition());
    Selectable* control = ControlOf(hit);
    if (InputField* field = FocusedField(); field && field != control) {
        focused_.Reset();
        field->ReleaseFocus();
    }
    if (!hit) return;  // the board's press
    Input::ConsumePointerDown();
    if (control && control->IsActiveAndEnabled() && control->IsInteractable()) {
        control->PointerDown();
        if (control->IsPressed()) pressed_ = control;
    }
}

void UISystem::RouteKeyboard() {
    InputField* field = FocusedField();
    if (!field) return;
    if (!Input::TypedText().empty()) field->TypeText(Input::TypedText());
    if (Input::KeyDown(Key::Backspace)) field->Backspace();
    if (Input::KeyDown(Key::Return)) field->Submit();
}

void UISystem::OnSceneUnloading(Scene& scene) {
    if (pressed_ && pressed_->GetSceneObject().GetScene() == &scene) pressed_.Reset();
    if (focused_ && focused_->GetSceneObject().GetScene() == &scene) focused_.Reset();
}

std::vector<Graphic*> UISystem::DrawOrder() const {
    std::vector<Graphic*> out;
    DrawOrder(out);
    return out;
}

void UISystem::DrawOrder(std::vector<Graphic*>& out) const {
    out.clear();
    // By sorting order, equal orders as registered: an insertion sort, since canvases are few and
    // a stable sort would take a buffer from the heap every frame.
    sortedCanvases_.assign(canvases_.begin(), canvases_.end());
    for (size_t i = 1; i < sortedCanvases_.size(); ++i) {
        Canvas* canvas = sortedCanvases_[i];
        size_t j = i;
        for (; j > 0 && sortedCanvases_[j - 1]->sortingOrder > canvas->sortingOrder; --j)
            sortedCanvases_[j] = sortedCanvases_[j - 1];
        sortedCanvases_[j] = canvas;
    }
    for (const Canvas* canvas : sortedCanvases_)
        if (canvas->IsActiveAndEnabled()) CollectGraphics(canvas->GetTransform(), true, out);
}

// Alpha does not matter: an invisible graphic that is a raycast target still takes the press.
Graphic* UISystem::HitTest(Vec2 screenPoint) const {
    DrawOrder(hitScratch_);
    for (auto it = hitScratch_.rbegin(); it != hitScratch_.rend(); ++it) {
        Graphic* g = *it;
        if (!g->raycastTarget) continue;
        const RectTransform* rect = g->Rect();
        if (rect && rect->Contains(screenPoint) && g->GroupsBlockRaycasts()) return g;
    }
    return nullptr;
}

void UISystem::RegisterCanvas(Canvas* canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void UISystem::UnregisterCanvas(Canvas* canvas) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), canvas), canvases_.end());
}

InputField* UISystem::FocusedField() const {
    InputField* field = focused_.Get();
    return field && field->IsFocused() ? field : nullptr;
}

void UISystem::SetFocusedField(InputField* field) {
    InputField* previous = FocusedField();
    focused_ = field;
    if (previous && previous != field) previous->ReleaseFocus();
}

}  // namespace Engine
