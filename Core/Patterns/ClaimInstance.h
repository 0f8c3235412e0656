#pragma once
// The managers' "one live instance" rule: the first copy claims the static handle, and a copy
// made later (the next scene brings its own) removes its whole scene object.
//
//   static Engine::Ref<LevelManager> Instance;
//   void LevelManager::MakeSingleton() { Core::Patterns::ClaimInstance(Instance, *this); }
//   void ABManager::MakeSingleton() { Core::Patterns::ClaimInstance(Instance, *this, Core::Patterns::Keep::AcrossScenes); }
//
// Returns true when `self` holds the handle, so a manager can do its own set-up after it.
// The handle reads as empty once its object is gone, so the next scene's copy claims it then.
#include "Engine/Scene/Object.h"
#include "Engine/Scene/SceneObject.h"

namespace Core::Patterns {

enum class Keep {
    ThisScene,     // the instance goes with its scene
    AcrossScenes,  // the instance's object is kept through scene loads
};

template <class T>
bool ClaimInstance(Engine::Ref<T>& instance, T& self, Keep keep = Keep::ThisScene) {
    if (instance && instance.Get() != &self) {
        Engine::SceneObject::Destroy(&self.GetSceneObject());
        return false;
    }
    instance = &self;
    if (keep == Keep::AcrossScenes) self.GetSceneObject().MarkPersistent();
    return true;
}

}  // namespace Core::Patterns
