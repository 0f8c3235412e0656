/*
 * Closes the lose screen, at once or after a short delay that also clears both buttons' tapped
 * flags, and floats the not-enough notice for either button.
 */
#include "Scripts/UI/LevelFailGetMoveButton.h"

#include "Engine/Tween/Tween.h"
#include "Scripts/UI/LevelFailGetMoveWithCoinButton.h"
#include "Scripts/UI/UIManager.h"

using namespace Engine;

void LevelFailGetMoveButton::ClickRewards() {
    if (UIManager::Instance) UIManager::Instance->CloseLoseScreen();
}

Routine LevelFailGetMoveButton::GiveRewardsInTime() {
    co_await WaitSeconds{RewardDelay};
    if (levelFailGetMoveWithCoinButton) levelFailGetMoveWithCoinButton->isClicked = false;
    isClicked = false;
    ClickRewards();
}

void LevelFailGetMoveButton::MoveNotEnoughText() { FloatNotice(notEnoughText.Get(), _notEnoughStartPos); }

void LevelFailGetMoveButton::FloatNotice(SceneObject* notice, Vec3 start) {
    if (!notice) return;
    notice->SetActive(true);
    Transform& t = notice->GetTransform();
    // A repeated call must stop the earlier tween first, or both would move the same notice.
    Tweens::Kill(&t);
    t.localPosition = start;
    // The Ref lets the callback find out whether the notice was destroyed during the two seconds.
    Ref<SceneObject> handle = notice;
    Tweens::LocalMoveY(t, start.y + NoticeRise, NoticeTime).OnComplete([handle] {
        if (handle) handle->SetActive(false);
    });
}
