/*
 * Runs the burst that the reward spawners share. Burst takes icons from the pool one by one, and
 * each then travels on its own through tween callbacks: Scatter, Hold, Fly, release. Burst does
 * not wait for them; the spawner is the icons' parent, so ReturnWait has to outlast LandingTime.
 * Hold and Fly are static and carry refs and a copy of the timings, so they need nothing from the
 * spawner.
 */
#include "Scripts/UI/RewardSpawner.h"

#include "Engine/Log/Log.h"
#include "Engine/Render/Screen.h"
#include "Engine/Tween/Tween.h"
#include "Scripts/Services/PoolManager.h"
#include "Scripts/UI/UIManager.h"

using namespace Engine;

void RewardSpawner::MoveOntoCanvas(SceneObject* spawner) {
    if (UIManager::Instance && UIManager::Instance->canvas)
        GetTransform().SetParent(&UIManager::Instance->canvas->GetTransform(), true);
    else
        Log::Warning("{}: no interface canvas to fly over", Name());
    if (spawner) GetTransform().SetPosition(spawner->GetTransform().Position());
}

Routine RewardSpawner::Burst(int amount, Ref<SceneObject> targetPos) {
    GetTransform().localScale = Vec3(1.0f);
    while (amount > 0) {
        SceneObject* icon = PoolManager::Instance ? PoolManager::Instance->GetPoolObject(
                                                        timings.iconPool, GetTransform().Position(), Quat(1, 0, 0, 0), false, 1.0f)
                                                  : nullptr;
        // When the pool gives no icon, the turn still counts, so the loop ends on time with fewer
        // icons.
        if (icon) Scatter(*icon, targetPos);
        co_await WaitSeconds{IconSpacing};
        --amount;
    }
    // With 5 icons the last appears at 0.4 s and the spawner goes back at 3.5 s; a skip-it icon
    // needs 0.95 s to land.
    co_await WaitSeconds{ReturnWait};
    if (PoolManager::Instance)
        PoolManager::Instance->ReleaseObject(timings.ownPool, &GetSceneObject(), false);
    else
        GetSceneObject().SetActive(false);
}

void RewardSpawner::Scatter(SceneObject& icon, Ref<SceneObject> targetPos) {
    Transform& t = icon.GetTransform();
    t.SetParent(&GetTransform(), true);
    t.SetPosition(GetTransform().Position());
    t.localScale = Vec3(0.0f);
    Tweens::Scale(t, Vec3(IconScale), timings.scaleUp);
    // Half the range: a screen 1000 wide scatters icons up to 100 to either side.
    const float w = ScatterWidth * static_cast<float>(Screen::Width());
    const float h = ScatterHeight * static_cast<float>(Screen::Height());
    const float x = std::uniform_real_distribution<float>(-w, w)(random_);
    const float y = std::uniform_real_distribution<float>(-h, h)(random_);
    Tweens::LocalMove(t, {x, y, 0.0f}, timings.scatter)
        .OnComplete([icon = Ref<SceneObject>(&icon), targetPos, t = timings] { Hold(icon, targetPos, t); });
}

// Holds still where the scatter left it.
void RewardSpawner::Hold(Ref<SceneObject> icon, Ref<SceneObject> targetPos, Timings t) {
    if (!icon) return;
    Transform& transform = icon->GetTransform();
    // A move to the place it already has serves as a timer on the icon.
    Tweens::LocalMove(transform, transform.localPosition, HoldTime).OnComplete([icon, targetPos, t] { Fly(icon, targetPos, t); });
}

void RewardSpawner::Fly(Ref<SceneObject> icon, Ref<SceneObject> targetPos, Timings t) {
    if (!icon) return;
    // Without a target the icon stays where it is for the flight time, and its completion still
    // releases it.
    const Vec3 to = targetPos ? targetPos->GetTransform().Position() : icon->GetTransform().Position();
    Tweens::Move(icon->GetTransform(), to, t.flight).SetEase(Ease::InSine).OnComplete([icon, t] {
        if (!icon) return;
        if (PoolManager::Instance)
            PoolManager::Instance->ReleaseObject(t.iconPool, icon.Get(), false);
        else
            icon->SetActive(false);
    });
}
