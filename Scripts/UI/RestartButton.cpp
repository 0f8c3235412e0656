/*
 * Restarts the level by loading the active scene again under its own name, at once or after
 * RewardDelay.
 */
#include "Scripts/UI/RestartButton.h"

#include "Engine/Scene/App.h"

using namespace Engine;

void RestartButton::ClickRewards() {
    App& app = App::Current();
    app.LoadScene(app.ActiveScene().Name());
}

Routine RestartButton::GiveRewardsInTime() {
    co_await WaitSeconds{RewardDelay};
    isClicked = false;
    ClickRewards();
}
