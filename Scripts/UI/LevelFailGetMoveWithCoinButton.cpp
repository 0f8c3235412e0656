/*
 * Sells one more row slot on the lose screen. A tap goes through DoAction, which either floats the
 * notice or calls ClickRewards, where the checks come first, then the payment, then the grant. The
 * dimming runs apart from this, on enable, on start and at each coinSpend event, and never blocks
 * a tap.
 */
#include "Scripts/UI/LevelFailGetMoveWithCoinButton.h"

#include "Engine/UI/CanvasGroup.h"
#include "Scripts/Flow/CoinPrices.h"
#include "Scripts/Flow/ScoreManager.h"
#include "Scripts/Gameplay/GoalController.h"
#include "Scripts/UI/LevelFailGetMoveButton.h"
#include "Scripts/UI/UIManager.h"

using namespace Engine;

namespace {
constexpr float ShortAlpha = 0.55f;  // the face of a button the balance cannot pay
}

void LevelFailGetMoveWithCoinButton::OnEnable() {
    isClicked = false;
    CheckButtonInteractable();
}

void LevelFailGetMoveWithCoinButton::OnStart() {
    // Read once, before any float has moved the notice, so that each float starts from the same
    // place.
    if (notEnoughText) _notEnoughStartPos = notEnoughText->GetTransform().localPosition;
    if (ScoreManager::Instance)
        coinListener_ = ScoreManager::Instance->coinSpend.AddListener([this] { CheckButtonInteractable(); });
    CheckButtonInteractable();
}

void LevelFailGetMoveWithCoinButton::OnDestroy() {
    if (ScoreManager::Instance && coinListener_) ScoreManager::Instance->coinSpend.RemoveListener(coinListener_);
    coinListener_ = 0;
    UIButton::OnDestroy();
}

void LevelFailGetMoveWithCoinButton::CheckButtonInteractable() {
    // Still tappable when short: the tap answers with the notice.
    const bool payable = ScoreManager::Instance && ScoreManager::Instance->CanPay(price);
    auto* group = GetSceneObject().GetComponent<CanvasGroup>();
    if (!group) group = GetSceneObject().AddComponent<CanvasGroup>();
    group->alpha = payable ? 1.0f : ShortAlpha;
}

void LevelFailGetMoveWithCoinButton::DoAction() {
    if (isClicked) return;
    if (!ScoreManager::Instance || !ScoreManager::Instance->CanPay(price)) {
        MoveNotEnoughText();
        return;
    }
    // Latched only after a paid continue, so a refused one can be tapped again; OnEnable clears it
    // for the next showing.
    if (ClickRewards()) isClicked = true;
}

bool LevelFailGetMoveWithCoinButton::ClickRewards() {
    GoalController* goals = GoalController::Instance.Get();
    if (!goals || !goals->CanAddSlot() || !UIManager::Instance || !ScoreManager::Instance) return false;
    // Spend is the last step that can refuse, so no coins are taken for a continue that could not
    // be granted.
    if (!ScoreManager::Instance->Spend(price, CoinPrices::ContinueSource)) return false;
    UIManager::Instance->ContinueAfterLoss();
    goals->AddSlot();
    if (widenRow) widenRow(goals->mergeAreaCount);
    return true;
}

void LevelFailGetMoveWithCoinButton::MoveNotEnoughText() {
    LevelFailGetMoveButton::FloatNotice(notEnoughText.Get(), _notEnoughStartPos);
}
