#pragma once
// Small builders for interface tests: a canvas on a half-size phone screen, elements laid out
// in reference units, and a stand-in for the board that records the presses it sees.
#include <vector>

#include "Engine/Input/Input.h"
#include "Engine/Scene/App.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"

namespace InterfaceTests {

using namespace Engine;

// Half the reference size: one reference unit is half a pixel, so unit slips show.
inline AppOptions HalfScreen() {
    AppOptions options;
    options.screenWidth = 540;
    options.screenHeight = 1170;
    return options;
}

inline Canvas* MakeCanvas(int sortingOrder = 0) {
    SceneObject* o = SceneObject::Create("Canvas");
    auto* canvas = o->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

// A centre-anchored element with an image: `position` is its anchored position.
inline RectTransform* MakeElement(Transform& parent, Vec2 size, Vec2 position, const char* name = "Element") {
    SceneObject* o = SceneObject::Create(name, &parent);
    auto* rect = o->AddComponent<RectTransform>();
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(position);
    o->AddComponent<Image>();
    return rect;
}

// Reference units of a canvas to screen pixels (the canvas centre is the screen centre).
inline Vec2 ToScreen(const Canvas& canvas, Vec2 reference) {
    return Vec2(canvas.GetTransform().Position()) + reference * canvas.ScaleFactor();
}

// Reads the press as the board would, in the update phase.
class BoardProbe : public Component {
public:
    std::vector<uint64_t> pressFrames;

protected:
    void OnUpdate() override {
        if (Input::PointerDown()) pressFrames.push_back(App::Current().FrameCount());
    }
};

inline BoardProbe* MakeBoardProbe() { return SceneObject::Create("Board")->AddComponent<BoardProbe>(); }

}  // namespace InterfaceTests
