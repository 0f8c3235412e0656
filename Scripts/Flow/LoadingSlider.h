#pragma once
// The loading bar of "GameScene": fills from where it is laid out to full over the remote
// loading delay, then loads the level of the saved position. With `ready` set, a full bar waits
// until it holds (a slow device still warming up the world's shaders).
//
//   loading->slider = slider;
//   loading->ready = [warmUp] { return warmUp->Done(); };
#include <functional>

#include "Engine/Scene/Component.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Graphic.h"

class LoadingSlider : public Engine::Component {
public:
    Engine::Ref<Engine::Slider> slider;
    Engine::Ref<Engine::Text> sliderText;
    std::function<bool()> ready;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void LoadWhenReady();

    bool full_ = false;
    bool loading_ = false;
};
