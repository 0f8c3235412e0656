/*
 * On start asks ScenesManager to load a scene, or logs an error when there is none.
 */
#include "Scripts/Flow/UnplayableLevelSkip.h"

#include "Engine/Log/Log.h"
#include "Scripts/Flow/ScenesManager.h"

void UnplayableLevelSkip::OnStart() {
    if (!ScenesManager::Instance) {
        Engine::Log::Error("level not played, and no level sequence to go on with");
        return;
    }
    ScenesManager::Instance->LoadScene();
}
