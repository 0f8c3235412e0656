#pragma once
// The line under the bundle dots that says what they count: "Stage 2 of 3". It reads the bar
// itself (how many stations show, how many dots are filled), so it always agrees with the dots
// and needs nothing else of the game.
//
//   auto* label = barObject->AddComponent<Art::BundleStageLabel>();
//   label->text = labelText;  label->stations = {first, second, third};  label->dots = {...};
#include <array>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Graphic.h"

namespace Art {

class BundleStageLabel : public Engine::Component {
public:
    Engine::Ref<Engine::Text> text;
    std::array<Engine::Ref<Engine::SceneObject>, 3> stations;
    std::array<Engine::Ref<Engine::SceneObject>, 3> dots;

protected:
    void OnLateUpdate() override;
};

}  // namespace Art
