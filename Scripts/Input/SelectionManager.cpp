/*
 * Turns a pointer press into a click on the board object under it. OnUpdate asks the level's gates
 * first, casts into the grid layer and hands the hit to TrySelectIObject, which checks the
 * start-up lock and the goal row before clicking. Two separate locks hold taps back: clickActive
 * at start-up, and the isGamePlayable gate for timed pauses such as merges.
 */
#include "Scripts/Input/SelectionManager.h"

#include "Core/Patterns/ClaimInstance.h"
#include "Engine/Input/Input.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Scene/SceneObject.h"
#include "Scripts/Board/IObject.h"
#include "Scripts/Gameplay/GoalController.h"
#include "Scripts/Gameplay/LevelStatus.h"

using Engine::Routine;
using Engine::WaitSeconds;

Engine::Ref<SelectionManager> SelectionManager::Instance;

void SelectionManager::OnCreate() { MakeSingleton(); }

void SelectionManager::MakeSingleton() { Core::Patterns::ClaimInstance(Instance, *this); }

void SelectionManager::OnStart() {
    _mainCam = Engine::Camera::Main();
    StartRoutine(ClickActiveTiming());
}

bool SelectionManager::ShouldProcessInput() const {
    // Without a level status no tap is processed.
    return levelStatus && levelStatus->TakesTaps();
}

void SelectionManager::OnUpdate() {
    if (!Engine::Input::PointerDown()) return;
    if (!ShouldProcessInput() || !_mainCam) return;
    const Engine::Ray ray = _mainCam->ScreenPointToRay(Engine::Input::PointerPosition());
    if (auto hit = Engine::Physics::SphereCast(ray, selectRadius, CastDistance, gridLayer)) TrySelectIObject(*hit);
}

void SelectionManager::TrySelectIObject(const Engine::RaycastHit& hit) {
    if (!hit.collider) return;
    IObject* target = hit.collider->GetComponent<IObject>();
    if (!target || !clickActive) return;
    if (goalController && goalController->FullCheck()) return;
    // Every lock has its key: the safe is opening and the board is done.
    if (goalController && goalController->AllLocksClaimed()) return;
    target->ObjectClick();
}

Routine SelectionManager::ClickActiveTiming() {
    // Kept apart from isGamePlayable, so a timed pause that ends early cannot cut the start-up
    // lock short.
    clickActive = false;
    co_await WaitSeconds{StartUpLockTime};
    clickActive = true;
}

// An older lock that ends after a newer take leaves the input as the newer state has it.
Routine SelectionManager::ClickActiveTiming(float waitTime, int lockCount) {
    // If lock 3 is followed by lock 4, count is 4 when 3 ends, so 3 leaves the gate for 4 to open.
    count = lockCount;
    if (levelStatus) levelStatus->gates.isGamePlayable = false;
    co_await WaitSeconds{waitTime};
    if (count == lockCount && levelStatus) levelStatus->gates.isGamePlayable = true;
}
