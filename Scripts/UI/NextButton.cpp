#include "Scripts/UI/NextButton.h"

#include "Engine/Scene/SceneObject.h"
#include "Scripts/Flow/LevelManager.h"
#include "Scripts/Flow/ScoreManager.h"
#include "Scripts/Services/VibrationManager.h"
#include "Scripts/UI/NextButtonRewarded.h"

using namespace Engine;

void NextButton::DoAction() {
    if (isClicked) return;
    isClicked = true;
    if (nextButtonRwSc) nextButtonRwSc->isClicked = true;
    AudioManager::Play(nextButtonCoins);
    if (coinParticle) {
        coinParticle->GetTransform().SetPosition(GetTransform().Position());
        coinParticle->Play();
    }
    VibrationManager::Pulse(HapticTypes::MediumImpact);
    StartRoutine(MoveToNextLevel());
}

Routine NextButton::MoveToNextLevel() {
    co_await WaitSeconds{CreditDelay};
    if (ScoreManager::Instance) ScoreManager::Instance->UpdateCoin(ScoreManager::Instance->thisLevelReward, RewardSource);
    if (LevelManager::Instance) LevelManager::Instance->isGainedThisLevelCoin = true;
    AudioManager::Play(coins);
    StartRoutine(PlayHaptic());
    co_await WaitSeconds{LoadDelay};
    if (LevelManager::Instance) LevelManager::Instance->GetNextLevel();
}

Routine NextButton::PlayHaptic() {
    for (int left = HapticPulses; left > 0; --left) {
        VibrationManager::Pulse(HapticTypes::LightImpact);
        co_await WaitSeconds{HapticPulseGap};
    }
}
