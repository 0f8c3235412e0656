#pragma once
// Turns the scene light's shadows off on a device the frame-rate watchdog found slow, 0.1 s
// after the scene starts (once per scene: the scene running when the verdict comes keeps its
// shadows), unless the player turned shadows back on in the settings; and has the window draw
// the 3-D scene at the watchdog's WorldScale, lower only in a run that measured the device slow,
// the interface kept sharp. Without a watchdog the light stays as laid out.
//
//   lightObject->AddComponent<SceneLight>()->light = light;
//   if (SceneLight::Current) SceneLight::Current->Apply();   // the settings switch changed
#include "Engine/Render/Light.h"
#include "Engine/Routine/Routine.h"
#include "Engine/Scene/Component.h"

class SceneLight : public Engine::Component {
public:
    static constexpr float CheckDelay = 0.1f;

    static Engine::Ref<SceneLight> Current;  // the light of the scene now playing
    Engine::Ref<Engine::Light> light;

    // The shadows and the world's resolution as the watchdog and the settings say now.
    void Apply();

protected:
    void OnStart() override;

private:
    Engine::Routine CheckDevice();
    Engine::ShadowMode designed_ = Engine::ShadowMode::Soft;
};
