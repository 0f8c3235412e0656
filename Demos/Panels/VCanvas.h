#pragma once
// Sits on the interface canvas and publishes the canvas size (reference units) that the
// panels' slide animations move by.
#include "Engine/Math/Math.h"
#include "Engine/Scene/Component.h"

namespace Engine { class Canvas; }

class VCanvas : public Engine::Component {
public:
    bool isEditMode = false;  // a scene may set it; no code reads it
    Engine::Canvas* myCanvas = nullptr;
    // Width and height of the canvas rect, taken when a VCanvas is created.
    static inline Engine::Vec2 canvasSize{0.0f, 0.0f};

protected:
    void OnCreate() override;
};
