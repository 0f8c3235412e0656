/*
 * Keeps one live instance and counts haptic requests on it, a heavy impact in both counters.
 */
#include "Scripts/Services/VibrationManager.h"

#include "Engine/Scene/SceneObject.h"

Engine::Ref<VibrationManager> VibrationManager::Instance;

void VibrationManager::OnCreate() { MakeSingleton(); }

void VibrationManager::MakeSingleton() {
    // A later copy destroys its own object and leaves the first instance, with its counts, in
    // place.
    if (Instance && Instance.Get() != this) {
        Engine::SceneObject::Destroy(&GetSceneObject());
        return;
    }
    Instance = this;
}

void VibrationManager::HapticPlay(HapticTypes kind) {
    ++requestCount;
    if (kind == HapticTypes::HeavyImpact) ++heavyRequestCount;
}

Engine::Routine VibrationManager::Medium(float) { co_return; }
