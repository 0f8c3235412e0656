#include "Scripts/Services/SceneLight.h"

#include "Engine/Log/Log.h"
#include "Scripts/Services/OptimizationManager.h"

using namespace Engine;

void SceneLight::OnStart() { StartRoutine(CheckDevice()); }

Routine SceneLight::CheckDevice() {
    co_await WaitSeconds{CheckDelay};
    if (OptimizationManager::Instance && OptimizationManager::Instance->isFPSBelowMinValue && light) {
        light->shadows = ShadowMode::None;
        Log::Info("scene light: no shadows on this slow device");
    }
}
