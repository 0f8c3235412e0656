#pragma once
// The one "one live instance" rule of the game: the first live copy holds the static handle,
// and a copy made later while it lives removes itself (its whole scene object, unless it asks to
// remove only its component, or to stay and idle).
//
//   static Engine::Ref<LevelManager> Instance;
//   void LevelManager::MakeSingleton() { Core::Patterns::ClaimInstance(Instance, *this); }
//   void ABManager::MakeSingleton() { Core::Patterns::ClaimInstance(Instance, *this, Core::Patterns::Keep::AcrossScenes); }
//   if (!Core::Patterns::ClaimInstance(Instance, *this, Keep::ThisScene, Remove::Component)) return;
//
// Returns true when `self` holds the handle, so a manager can do its own set-up after it.
// The handle reads as empty once its object is gone, so the next scene's copy claims it then.
// Singleton<T> (found or made on demand) follows the same rule through AnotherHolds.
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"
#include "Engine/Scene/SceneObject.h"

namespace Core::Patterns {

enum class Keep {
    ThisScene,     // the instance goes with its scene
    AcrossScenes,  // the instance's object is kept through scene loads
};

// What a later copy removes of itself.
enum class Remove {
    SceneObject,  // its whole scene object (the managers)
    Component,    // only the component; the object stays (the pool manager, Singleton<T>)
    Nothing,      // nothing: it stays and idles (a copy riding on an object another removes)
};

// Whether a live copy other than `self` holds the handle.
template <class T>
bool AnotherHolds(const Engine::Ref<T>& instance, const T& self) {
    return instance && instance.Get() != &self;
}

template <class T>
bool ClaimInstance(Engine::Ref<T>& instance, T& self, Keep keep = Keep::ThisScene, Remove remove = Remove::SceneObject) {
    if (AnotherHolds(instance, self)) {
        if (remove == Remove::SceneObject) Engine::SceneObject::Destroy(&self.GetSceneObject());
        if (remove == Remove::Component) Engine::Component::Destroy(&self);
        return false;
    }
    instance = &self;
    if (keep == Keep::AcrossScenes) self.GetSceneObject().MarkPersistent();
    return true;
}

}  // namespace Core::Patterns
