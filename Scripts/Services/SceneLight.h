#pragma once
// Turns the scene light's shadows off on a device the frame-rate watchdog found slow, 0.1 s
// after the scene starts (once per scene: the scene running when the verdict comes keeps its
// shadows), and has the window draw the 3-D scene at SlowSceneScale of its size, the interface
// kept sharp. Without a watchdog the light stays as laid out.
//
//   lightObject->AddComponent<SceneLight>()->light = light;
#include "Engine/Render/Light.h"
#include "Engine/Routine/Routine.h"
#include "Engine/Scene/Component.h"

class SceneLight : public Engine::Component {
public:
    static constexpr float CheckDelay = 0.1f;
    static constexpr float SlowSceneScale = 0.75f;

    Engine::Ref<Engine::Light> light;

protected:
    void OnStart() override;

private:
    Engine::Routine CheckDevice();
};
