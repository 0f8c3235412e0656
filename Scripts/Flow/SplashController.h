#pragma once
// The splash scene's one job: 0.2 s after it starts, load the loading scene "GameScene".
#include "Engine/Routine/Routine.h"
#include "Engine/Scene/Component.h"

class SplashController : public Engine::Component {
public:
    static constexpr float SplashTime = 0.2f;
    static constexpr const char* LoadingSceneName = "GameScene";

    Engine::Routine OpenGameScene();

protected:
    void OnStart() override { StartRoutine(OpenGameScene()); }
};
