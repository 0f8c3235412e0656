#include "Scripts/Services/SceneLight.h"

#include "Engine/Log/Log.h"
#include "Engine/Render/RenderSystem.h"
#include "Scripts/Services/OptimizationManager.h"

using namespace Engine;

void SceneLight::OnStart() { StartRoutine(CheckDevice()); }

Routine SceneLight::CheckDevice() {
    co_await WaitSeconds{CheckDelay};
    if (OptimizationManager::Instance && OptimizationManager::Instance->isFPSBelowMinValue && light) {
        light->shadows = ShadowMode::None;
        App::Current().GetSystem<RenderSystem>().settings.sceneScale = SlowSceneScale;
        Log::Info("scene light: no shadows and the world at {} of its size on this slow device", SlowSceneScale);
    }
}
