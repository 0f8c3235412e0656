#pragma once
// The restart button of the lose screen: the same level starts over (its scene is loaded again,
// and its start is reported again). Balance, counters and position stay as they were.
#include "Core/UI/UIButton.h"
#include "Engine/Routine/Routine.h"

class RestartButton : public Core::UI::UIButton {
public:
    static constexpr float RewardDelay = 0.5f;

    bool inGame = false;
    bool isClicked = false;

    void ClickRewards();
    void RewardedComplete() { ClickRewards(); }
    Engine::Routine GiveRewardsInTime();
    void OnRewardedButtonTapped() {}

protected:
    void DoAction() override { ClickRewards(); }
};
