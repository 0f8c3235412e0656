#pragma once
// The rewarded twin of the next-level button: the entry points an advertisement's reward would
// reach. Tapping it does nothing of its own; the next-level button marks it tapped with itself.
#include "Core/UI/UIButton.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Routine/Routine.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Graphic.h"
#include "Scripts/Services/AudioManager.h"

class NextButton;

class NextButtonRewarded : public Core::UI::UIButton {
public:
    static constexpr float MoveDelay = 1.0f;
    static constexpr float RewardDelay = 0.5f;
    static constexpr int HapticPulses = 5;
    static constexpr float HapticPulseGap = 0.05f;

    AudioManager::Clip nextButtonCoins;
    AudioManager::Clip coins;
    Engine::Ref<Engine::ParticleSystem> coinParticle;
    Engine::Ref<Engine::Text> floatingText;
    Engine::Ref<Engine::Text> buttonText;
    Engine::Ref<NextButton> continueButtonSc;
    Engine::Ref<Engine::SceneObject> rwGO;
    bool isClicked = false;

    void OnRewardedButtonTapped() {}
    void RewardedComplete() {}
    Engine::Routine MoveToNextLevel();
    Engine::Routine GiveRewardsInTime();
    Engine::Routine PlayHaptic();

protected:
    void DoAction() override {}
};
