/*
 * Stores the notice's resting place and listens to coin spending from start to destruction.
 */
#include "Scripts/UI/LevelFailGetMoveWithCoinButton.h"

#include "Scripts/Flow/ScoreManager.h"
#include "Scripts/UI/LevelFailGetMoveButton.h"

using namespace Engine;

void LevelFailGetMoveWithCoinButton::OnStart() {
    // Read once at start, because each float leaves the notice 150 units higher.
    if (notEnoughText) _notEnoughStartPos = notEnoughText->GetTransform().localPosition;
    if (ScoreManager::Instance)
        coinListener_ = ScoreManager::Instance->coinSpend.AddListener([this] { CheckButtonInteractable(); });
}

void LevelFailGetMoveWithCoinButton::OnDestroy() {
    // The listener captures this, so it must go before the object does; id 0 means none was added.
    if (ScoreManager::Instance && coinListener_) ScoreManager::Instance->coinSpend.RemoveListener(coinListener_);
    coinListener_ = 0;
    UIButton::OnDestroy();
}

void LevelFailGetMoveWithCoinButton::MoveNotEnoughText() {
    LevelFailGetMoveButton::FloatNotice(notEnoughText.Get(), _notEnoughStartPos);
}
