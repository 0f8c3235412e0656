/*
 * Skips a lost level. LevelComplete must come before LoadScene, so that the load meets the
 * advanced position; with isRemoveAdsOn set it is left out.
 */
#include "Scripts/UI/LevelFailTapToContinueButton.h"

#include "Scripts/Flow/ABManager.h"
#include "Scripts/Flow/LevelManager.h"
#include "Scripts/Flow/ScenesManager.h"
#include "Scripts/Services/VibrationManager.h"

void LevelFailTapToContinueButton::DoAction() {
    VibrationManager::Pulse(HapticTypes::MediumImpact);
    const bool removeAds = ABManager::Instance && ABManager::Instance->isRemoveAdsOn;
    if (!removeAds && levelManager) levelManager->LevelComplete();
    if (ScenesManager::Instance) ScenesManager::Instance->LoadScene();
}
