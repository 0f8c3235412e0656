/*
 * Pays out the level's reward and moves on in timed steps. DoAction latches this button and its
 * rewarded twin, starts the sound and the coin effects, and leaves the rest to MoveToNextLevel,
 * which credits after 1 s and asks for the next level after 2 s. The flying coins are only for
 * show: the credit does not wait for them or depend on them.
 */
#include "Scripts/UI/NextButton.h"

#include "Engine/Log/Log.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Time/Time.h"
#include <algorithm>

#include "Scripts/Flow/LevelManager.h"
#include "Scripts/Flow/ScoreManager.h"
#include "Scripts/Services/PoolManager.h"
#include "Scripts/Services/VibrationManager.h"
#include "Scripts/UI/CoinSpawner.h"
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
    StartCoinFlyIn();
    VibrationManager::Pulse(HapticTypes::MediumImpact);
    StartRoutine(MoveToNextLevel());
}

void NextButton::StartCoinFlyIn() {
    if (!coinFlyTarget || !PoolManager::Instance) return;
    const double reward = ScoreManager::Instance ? ScoreManager::Instance->thisLevelReward : 0.0;
    // Clamped as a double before the cast, so a huge reward cannot overflow the int: 250 gives 10
    // coins, 3.7 gives 3, a negative reward none.
    const int coins = static_cast<int>(std::clamp(reward, 0.0, static_cast<double>(MaxFlyingCoins)));
    SceneObject* spawner = PoolManager::Instance->GetPoolObject(CoinSpawner::Times.ownPool, GetTransform().Position(),
                                                                Quat(1, 0, 0, 0), false, 0.0f);
    auto* coinSpawner = spawner ? spawner->GetComponent<CoinSpawner>() : nullptr;
    if (!coinSpawner) return;
    Log::Info("{} coins fly home from the next-level button at {:.3f} s", coins, Time::Now());
    coinSpawner->StartCreateCoins(coins, &GetSceneObject(), coinFlyTarget.Get());
}

Routine NextButton::MoveToNextLevel() {
    co_await WaitSeconds{CreditDelay};
    if (ScoreManager::Instance) ScoreManager::Instance->UpdateCoin(ScoreManager::Instance->thisLevelReward, RewardSource);
    if (levelManager) levelManager->isGainedThisLevelCoin = true;
    AudioManager::Play(coins);
    // Started as a routine of its own, so the pulses do not lengthen the wait before the load.
    StartRoutine(PlayHaptic());
    co_await WaitSeconds{LoadDelay};
    if (levelManager) levelManager->GetNextLevel();
}

Routine NextButton::PlayHaptic() {
    for (int left = HapticPulses; left > 0; --left) {
        VibrationManager::Pulse(HapticTypes::LightImpact);
        co_await WaitSeconds{HapticPulseGap};
    }
}
