#include "Scripts/Flow/LevelManager.h"

#include <algorithm>

Engine::Ref<LevelManager> LevelManager::Instance;

void LevelManager::OnCreate() { MakeSingleton(); }

void LevelManager::MakeSingleton() {
    if (Instance && Instance.Get() != this) {
        Engine::SceneObject::Destroy(&GetSceneObject());
        return;
    }
    Instance = this;
}

void LevelManager::PopUpOpened(Engine::SceneObject* popUp) {
    if (std::find(activePopUps.begin(), activePopUps.end(), popUp) == activePopUps.end())
        activePopUps.emplace_back(popUp);
    isInMenu = true;
}

void LevelManager::PopUpClosed(Engine::SceneObject* popUp) {
    auto it = std::find(activePopUps.begin(), activePopUps.end(), popUp);
    if (it != activePopUps.end()) activePopUps.erase(it);
    if (activePopUps.empty()) isInMenu = false;
}
