#pragma once
// The interface root. Its rect is the 1080 x 2340 portrait reference, scaled uniformly to the
// screen: interface world space is screen pixels (origin bottom left), so an element's world
// position is where it shows on screen. The canvas object sits at the screen centre with
// localScale = ScaleFactor(); the engine keeps that up to date every frame.
//
// Drawing order: canvases by sortingOrder, then depth first in sibling order; later draws on
// top, and the top-most element under a press is the one that takes it.
#include "Engine/Math/Math.h"
#include "Engine/Scene/Component.h"

namespace Engine {

class Canvas : public Component {
public:
    static constexpr float ReferenceWidth = 1080.0f;
    static constexpr float ReferenceHeight = 2340.0f;
    int sortingOrder = 0;

    // Screen pixels per reference unit.
    float ScaleFactor() const;
    Vec2 Size() const { return {ReferenceWidth, ReferenceHeight}; }
    void FitToScreen();  // places and scales the canvas object for the current screen

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
