#pragma once
// The next-level button of the win screen: plays its sound and a coin burst, credits the
// level's coins a second later, and a second after that loads the level the win already moved
// the position to. One accepted tap per scene. The tap also sends the coins flying from the
// button into the counter (a CoinSpawner from the scene's pool), so they land as it counts up.
#include "Core/UI/UIButton.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Routine/Routine.h"
#include "Scripts/Services/AudioManager.h"

class LevelManager;
class NextButtonRewarded;

class NextButton : public Core::UI::UIButton {
public:
    static constexpr float CreditDelay = 1.0f;
    static constexpr float LoadDelay = 1.0f;
    static constexpr int HapticPulses = 5;
    static constexpr float HapticPulseGap = 0.05f;
    static constexpr const char* RewardSource = "level_complete";
    static constexpr int MaxFlyingCoins = 10;  // a big reward still flies as one short burst

    AudioManager::Clip nextButtonCoins;
    AudioManager::Clip coins;
    Engine::Ref<Engine::ParticleSystem> coinParticle;
    Engine::Ref<NextButtonRewarded> nextButtonRwSc;
    Engine::Ref<Engine::SceneObject> coinFlyTarget;  // the counter's coin; none: no fly-in
    // The level that the coins are owed by and that moves on; the scene builder sets it.
    Engine::Ref<LevelManager> levelManager;
    bool isClicked = false;

    Engine::Routine MoveToNextLevel();
    Engine::Routine PlayHaptic();

protected:
    void DoAction() override;

private:
    void StartCoinFlyIn();
};
