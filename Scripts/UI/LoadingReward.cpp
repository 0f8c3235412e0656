/*
 * Swaps an icon's picture and spins it, beside a routine that runs only while the component is
 * enabled. OnStart and OnEnable both call StopLoop before starting the routine, so two loops never
 * run at once. The spin is a tween on the icon's own transform, which starting and stopping both
 * kill first.
 */
#include "Scripts/UI/LoadingReward.h"

#include "Engine/Scene/SceneObject.h"
#include "Engine/Tween/Tween.h"
#include "Scripts/Flow/ScoreManager.h"
#include "Scripts/UI/LoadingRewardIconManager.h"

using namespace Engine;

void LoadingReward::OnStart() {
    _scoreManager = ScoreManager::Instance;
    _loadingRewardIconManager = LoadingRewardIconManager::Instance;
    if (_loadingRewardIconManager) _loadingRewardIconManager->loadingRewards.emplace_back(this);
    started_ = true;
    StopLoop();
    _iconCheckRoutine = StartRoutine(IconCheckLoop());
}

// Before the first frame there is no loop to restart: OnStart begins it.
void LoadingReward::OnEnable() {
    if (!started_) return;
    StopLoop();
    _iconCheckRoutine = StartRoutine(IconCheckLoop());
}

void LoadingReward::OnDisable() { StopLoop(); }

void LoadingReward::StopLoop() {
    if (_iconCheckRoutine) StopRoutine(_iconCheckRoutine);
    // Cleared so that IsChecking turns false and a second StopLoop does nothing.
    _iconCheckRoutine = {};
}

Routine LoadingReward::IconCheckLoop() {
    for (;;) co_await _waitTime;
}

void LoadingReward::UpdateIcon(SpritePtr icon, bool setActive) {
    if (spriteRenderer && spriteRenderer->sprite != icon)
        spriteRenderer->sprite = icon;
    else if (image && image->sprite != icon)
        image->sprite = icon;
    if (multiplierParentButton) multiplierParentButton->SetActive(setActive);
}

void LoadingReward::StartIconRotation() {
    Transform& t = GetTransform();
    Tweens::Kill(&t);
    // Each loop adds another 360 degrees in 3 s, a steady 120 degrees per second; linear easing
    // avoids a slowdown at every turn.
    Tweens::LocalRotate(t, {0.0f, 0.0f, 360.0f}, SpinTime, RotateMode::FullTurn)
        .SetRelative()
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
}

void LoadingReward::StopIconRotation() {
    Transform& t = GetTransform();
    Tweens::Kill(&t);
    t.SetEulerAngles({0.0f, 0.0f, isRotateOnZ ? RestAngleZ : 0.0f});
}
