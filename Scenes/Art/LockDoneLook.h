#pragma once
// A lock that has taken its key reads as done: the moment its shackle slides open a green tick
// pops onto its corner and the lock glows warm, for as long as the lock stays; once the goal
// has shrunk away, a tick medal stands where it was, so the row of locks shows the progress.
//
//   Art::GoalVisual look = Art::MakeGoalVisual(goalObject, 4);
//   Art::AddLockDoneLook(goalObject, look, goalsRoot);   // watches the shackle and the goal
#include "Engine/Math/Math.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/SceneObject.h"
#include "Scenes/Art/GoalVisual.h"

namespace Art {

class LockDoneLook : public Engine::Component {
public:
    static constexpr float OpenedBy = 0.05f;  // the shackle's slide that counts as open
    static constexpr float PopTime = 0.25f;

    Engine::Ref<Engine::SceneObject> goal;
    Engine::Ref<Engine::SceneObject> shackle;
    Engine::Ref<Engine::MeshRenderer> lockRenderer;
    Engine::Ref<Engine::SceneObject> lockTick;   // on the lock, hidden until it opens
    Engine::Ref<Engine::SceneObject> medal;      // where the goal stood, hidden until it goes

    bool Opened() const { return opened_; }
    bool Gone() const { return gone_; }

protected:
    void OnStart() override;
    void OnLateUpdate() override;

private:
    void Pop(Engine::SceneObject& badge);

    float shackleRestX_ = 0.0f;
    bool opened_ = false;
    bool gone_ = false;
};

// Adds the tick, the medal (under `root`, beside the goal) and the component that shows them.
LockDoneLook* AddLockDoneLook(Engine::SceneObject* goalObject, const GoalVisual& look, Engine::SceneObject* root);

}  // namespace Art
