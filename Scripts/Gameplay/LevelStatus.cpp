/*
 * Latch records the first result with its scene time and refuses others until Reopen clears both,
 * so a later result can count again.
 */
#include "Scripts/Gameplay/LevelStatus.h"

#include "Core/Patterns/ClaimInstance.h"
#include "Engine/Time/Time.h"

Engine::Ref<LevelStatus> LevelStatus::Instance;

void LevelStatus::OnCreate() { Core::Patterns::ClaimInstance(Instance, *this); }

bool LevelStatus::Latch(Result which) {
    if (Latched()) return false;
    result = which;
    resultTime = Engine::Time::SceneTime();
    return true;
}

void LevelStatus::Reopen() {
    result = Result::None;
    resultTime.reset();
}
