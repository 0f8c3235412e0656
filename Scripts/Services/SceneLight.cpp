/*
 * Applies the watchdog's verdict to the light and the render settings, once after a short delay
 * and again whenever Apply is called.
 */
#include "Scripts/Services/SceneLight.h"

#include "Engine/Log/Log.h"
#include "Engine/Render/RenderSystem.h"
#include "Scripts/Services/OptimizationManager.h"

using namespace Engine;

Ref<SceneLight> SceneLight::Current;

void SceneLight::OnStart() {
    Current = this;
    // Read before Apply can overwrite it: this is the mode Apply restores when shadows are allowed
    // again.
    if (light) designed_ = light->shadows;
    StartRoutine(CheckDevice());
}

Routine SceneLight::CheckDevice() {
    co_await WaitSeconds{CheckDelay};
    if (OptimizationManager::Instance) Apply();
}

void SceneLight::Apply() {
    if (!light) return;
    const bool shadows = OptimizationManager::ShadowsOn();
    const float scale = OptimizationManager::WorldScale();
    if (!shadows && light->shadows != ShadowMode::None) Log::Info("scene light: no shadows on this slow device");
    light->shadows = shadows ? designed_ : ShadowMode::None;
    // The scale belongs to the render system, not to this scene, so it is written even when
    // unchanged.
    RenderSettings& settings = App::Current().GetSystem<RenderSystem>().settings;
    if (scale != settings.sceneScale) Log::Info("scene light: the world drawn at {} of its size", scale);
    settings.sceneScale = scale;
}
