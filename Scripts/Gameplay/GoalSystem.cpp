/*
 * Keeps a goal's number and material in step and plays its close animation. AnimationPlay starts
 * Timing, a routine that waits after each step so that the next begins on time, then marks the
 * goal closed, tells the listeners and switches the object off. The material kept in
 * targetMaterial also gives the closing burst its first colour.
 */
#include "Scripts/Gameplay/GoalSystem.h"

#include "Engine/Tween/Tween.h"
#include "Scripts/Services/AudioManager.h"
#include "Scripts/Services/VibrationManager.h"

using Engine::Color;
using Engine::Routine;
using Engine::Vec3;
using Engine::WaitSeconds;
namespace Tweens = Engine::Tweens;

namespace {
// The close burst starts in the goal's colour, turns white and fades at the very end.
constexpr float GradientWhiteAt = 0.6f;
constexpr float GradientFadeFrom = 0.9f;
}  // namespace

void GoalSystem::OnStart() {
    ShowValue();
    // Slot 0 is also the slot ChangeTextAndMaterial writes, so the burst colour follows what the
    // goal wears.
    if (meshRenderer && meshRenderer->MaterialCount() > 0) targetMaterial = meshRenderer->SharedMaterials()[0];
}

void GoalSystem::ShowValue() {
    if (targetText) targetText->text = std::to_string(targetLevel);
}

void GoalSystem::ChangeTextAndMaterial(int value, Engine::MaterialPtr material) {
    targetLevel = value;
    targetMaterial = material;
    ShowValue();
    if (meshRenderer) {
        auto materials = meshRenderer->Materials();
        // A renderer with no materials gets one slot, so the write to index 0 stays in range.
        if (materials.empty()) materials.resize(1);
        materials[0] = material;
        meshRenderer->SetMaterials(std::move(materials));
    }
}

void GoalSystem::AnimationPlay() { StartRoutine(Timing()); }

void GoalSystem::EditGradient() {
    colorOverLifetimeGradient.Clear();
    const Color start = targetMaterial ? targetMaterial->color : Color::White();
    colorOverLifetimeGradient.SetKeys({{start, 0.0f}, {Color::White(), GradientWhiteAt}},
                                      {{1.0f, 0.0f}, {1.0f, GradientFadeFrom}, {0.0f, 1.0f}});
}

Routine GoalSystem::Timing() {
    Engine::Transform& lock = childObject->GetTransform();
    Tweens::LocalMoveX(lock, NudgeX, NudgeTime);
    co_await WaitSeconds{NudgeTime};

    AudioManager::Play(&AudioManager::unlockLock);
    VibrationManager::Pulse(HapticTypes::MediumImpact);
    // The shake lasts 1.0 s but the next wait is only 0.2 s, so it is still running when
    // lockObject slides.
    Tweens::ShakeRotation(lock, ShakeTime, Vec3(ShakeStrength), ShakeVibrato, ShakeRandomness, true);
    Tweens::LocalMoveX(lock, 0.0f, NudgeTime);
    co_await WaitSeconds{NudgeTime};

    if (lockObject) Tweens::LocalMoveX(lockObject->GetTransform(), LockSlideX, LockSlideTime);
    co_await WaitSeconds{LockSlideTime};

    Tweens::LocalRotate(lock, {0, 0, 0}, StraightenTime);
    co_await WaitSeconds{StraightenTime};

    EditGradient();
    if (closeEffect) {
        closeEffect->colorOverLifetime.enabled = true;
        closeEffect->colorOverLifetime.gradient = colorOverLifetimeGradient;
        // Out of the goal, so the burst outlives it.
        closeEffect->GetTransform().SetParent(GetTransform().Root());
        closeEffect->Play();
    }
    Tweens::Scale(GetTransform(), Vec3(0.0f), ShrinkTime);
    co_await WaitSeconds{ShrinkTime};

    // Reached 1.2 s after the start (0.2 + 0.2 + 0.2 + 0.4 + 0.2). The flag is set before the
    // event so that a listener checking the locks already counts this one as closed.
    checkFinish = true;
    closed.Invoke(*this);
    co_await WaitSeconds{SwitchOffDelay};

    GetSceneObject().SetActive(false);
}
