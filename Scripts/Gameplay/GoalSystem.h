#pragma once
// A goal lock: shows a value in that value's colour and takes exactly one key of that value.
// The key flies in over `firstTransform` and `secondTransform` and is attached to the lock
// (`childObject`); the close animation (Timing) wiggles the lock, slides `lockObject` aside,
// bursts `closeEffect`, shrinks the goal away and switches it off.
//
// States: idle (not `active`) -> open -> claimed (`checkFinishStart`) -> closed (`checkFinish`)
// -> gone. The constructor defaults count a goal as taken and closed; a level's goals start
// with both flags clear.
//
// A lock knows nothing of the row that feeds it: when it has closed it says so (`closed`), and
// the row, which listens when it sends a key, checks whether the safe opens.
#include <string>

#include "Engine/Render/Gradient.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/TextMesh.h"
#include "Engine/Routine/Routine.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Event.h"
#include "Engine/Scene/SceneObject.h"

class GoalSystem : public Engine::Component {
public:
    static constexpr float NudgeX = -0.1f;
    static constexpr float NudgeTime = 0.2f;
    static constexpr float ShakeTime = 1.0f;
    static constexpr float ShakeStrength = 20.0f;
    static constexpr int ShakeVibrato = 4;
    static constexpr float ShakeRandomness = 90.0f;
    static constexpr float LockSlideX = -0.4f;
    static constexpr float LockSlideTime = 0.2f;
    static constexpr float StraightenTime = 0.4f;
    static constexpr float ShrinkTime = 0.2f;
    static constexpr float SwitchOffDelay = 0.3f;

    Engine::Ref<Engine::TextMesh> targetText;
    int targetLevel = 0;
    bool active = true;
    bool checkFinish = true;
    bool checkFinishStart = true;
    Engine::Ref<Engine::MeshRenderer> meshRenderer;
    Engine::Ref<Engine::SceneObject> firstTransform;
    Engine::Ref<Engine::SceneObject> secondTransform;
    Engine::Ref<Engine::SceneObject> childObject;
    Engine::Ref<Engine::SceneObject> lockObject;
    Engine::Ref<Engine::ParticleSystem> closeEffect;
    Engine::Gradient colorOverLifetimeGradient;
    // Raised once the close animation has shrunk the lock away (`checkFinish` is then set); the
    // lock is switched off a moment later, which stops the routines it hosts.
    Engine::Event<GoalSystem&> closed;

    void ChangeTextAndMaterial(int targetLevel, Engine::MaterialPtr targetMaterial);
    void AnimationPlay();
    const Engine::MaterialPtr& TargetMaterial() const { return targetMaterial; }

protected:
    void OnStart() override;

private:
    Engine::Routine Timing();
    void EditGradient();
    void ShowValue();

    Engine::MaterialPtr targetMaterial;
};
