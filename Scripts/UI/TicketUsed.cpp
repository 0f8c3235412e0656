/*
 * Floats a ticket label up, fades it to clear and gives its object back to a pool. One variant
 * moves under its present parent; the in-game one detaches first and moves along z as well. Both
 * start by restoring startColor, because a reused object comes back with the clear colour of its
 * last fade.
 */
#include "Scripts/UI/TicketUsed.h"

#include "Engine/Scene/SceneObject.h"
#include "Engine/Tween/Tween.h"
#include "Scripts/Services/PoolManager.h"

using namespace Engine;

void TicketUsed::StartDisappear() {
    if (moneyText) moneyText->color = startColor;
    StartRoutine(MoveAndDisappear(Pool));
}

Routine TicketUsed::MoveAndDisappear(std::string pool) {
    Transform& t = GetTransform();
    Tweens::LocalMoveY(t, t.localPosition.y + Rise, RiseTime);
    co_await WaitSeconds{FadeDelay};
    if (moneyText) Tweens::Color(*moneyText, Color(0, 0, 0, 0), FadeTime);
    co_await WaitSeconds{FadeTime};
    Release(pool);
}

void TicketUsed::StartDisappearInGame() {
    if (moneyTextInGame) moneyTextInGame->color = startColor;
    StartRoutine(MoveAndDisappearInGame(PoolInGame));
}

Routine TicketUsed::MoveAndDisappearInGame(std::string pool) {
    Transform& t = GetTransform();
    // Detached before the local position is read below, so the rise runs along world axes and no
    // longer follows the old parent.
    t.SetParent(nullptr, true);
    t.SetRotation(Quat(1, 0, 0, 0));
    Tweens::LocalMoveY(t, t.localPosition.y + RiseInGame, RiseTime);
    Tweens::LocalMoveZ(t, t.localPosition.z - RiseInGame, RiseTime);
    co_await WaitSeconds{FadeDelay};
    if (moneyTextInGame) {
        // Taken once, so each step scales the full colour and not the last result: at k = 0.25,
        // 75% is left.
        const Color from = moneyTextInGame->color;
        Tweens::Value(
            0.0f, 1.0f, FadeTime,
            [text = moneyTextInGame, from](float k) {
                if (text) text->color = Color(from.r * (1 - k), from.g * (1 - k), from.b * (1 - k), from.a * (1 - k));
            },
            moneyTextInGame.Get());
    }
    co_await WaitSeconds{FadeTime};
    Release(pool);
}

void TicketUsed::Release(const std::string& pool) {
    if (PoolManager::Instance)
        PoolManager::Instance->ReleaseObject(pool, &GetSceneObject(), false);
    else
        GetSceneObject().SetActive(false);
}
