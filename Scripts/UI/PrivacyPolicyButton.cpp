/*
 * Logs the tap as an analytics event, then opens the privacy view.
 */
#include "Scripts/UI/PrivacyPolicyButton.h"

#include "Engine/Services/Analytics.h"
#include "Engine/Services/PrivacyView.h"
#include "Scripts/Flow/LevelManager.h"
#include "Scripts/Flow/ScenesManager.h"

void PrivacyPolicyButton::DoAction() {
    // A missing manager reports 0, so the event is sent and the view opens either way.
    const int level = LevelManager::Instance ? LevelManager::Instance->totalPlayedLevelToDisplay : 0;
    const int stage = ScenesManager::Instance ? ScenesManager::Instance->groupLevelIndex : 0;
    Engine::Analytics::Event(EventName, level, {{"level_stage_index", stage}, {"source", Source}});
    Engine::PrivacyView::Open();
}
