#pragma once
// The loading bar of "GameScene": fills from where it is laid out to full over the remote
// loading delay, then loads the level of the saved position.
#include "Engine/Scene/Component.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Graphic.h"

class LoadingSlider : public Engine::Component {
public:
    Engine::Ref<Engine::Slider> slider;
    Engine::Ref<Engine::Text> sliderText;

protected:
    void OnStart() override;
};
