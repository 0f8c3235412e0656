#include "Scripts/UI/UIManager.h"

#include "Engine/Scene/SceneObject.h"
#include "Engine/Time/Time.h"

Engine::Ref<UIManager> UIManager::Instance;

void UIManager::OnCreate() { MakeSingleton(); }

void UIManager::MakeSingleton() {
    if (Instance && Instance.Get() != this) {
        Engine::SceneObject::Destroy(&GetSceneObject());
        return;
    }
    Instance = this;
}

// Lets only the first result of the scene through.
bool UIManager::Latch(Result which) {
    if (CompletedFalse) return false;
    CompletedFalse = true;
    result = which;
    resultTime = Engine::Time::SceneTime();
    return true;
}

Engine::Routine UIManager::OpenWinScreen() {
    ++winRequests;
    if (!Latch(Result::Won)) co_return;
    co_await Engine::NextFrame{};
}

Engine::Routine UIManager::OpenLoseScreen() {
    ++loseRequests;
    if (!Latch(Result::Lost)) co_return;
    co_await Engine::NextFrame{};
}
