#pragma once
// Makes a button feel pressed: while it is held its face sinks onto the lip under it and darkens
// a little, and it springs back when let go (on real time, so a paused game still answers).
// The control's own press scale works on top of this.
//
//   auto* look = buttonObject->AddComponent<Art::PressLook>();
//   look->face = &faceObject->GetTransform();   look->faceGraphic = faceImage;   look->sink = 10;
//   look->label = &labelObject->GetTransform();  // optional: a label beside the face sinks with it
#include "Engine/Math/Color.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"

namespace Engine {
class Graphic;
class Selectable;
class Transform;
}  // namespace Engine

namespace Art {

class PressLook : public Engine::Component {
public:
    static constexpr float Speed = 28.0f;    // per second, towards the pressed or the rest look
    static constexpr float Darken = 0.86f;

    Engine::Transform* face = nullptr;       // moves down by `sink` reference units
    Engine::Transform* label = nullptr;      // moves with it (not darkened)
    Engine::Ref<Engine::Graphic> faceGraphic;
    float sink = 10.0f;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    Engine::Ref<Engine::Selectable> _control;
    float restY_ = 0.0f;
    float labelRestY_ = 0.0f;
    Engine::Color restColor_;
    float amount_ = 0.0f;  // 0 at rest, 1 fully pressed
};

}  // namespace Art
