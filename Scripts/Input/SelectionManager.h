#pragma once
// Turns a press on the screen into a click on a board cell.
//
// Each frame, a press that began in that frame (and that the interface did not take) is cast
// as a sphere of `selectRadius` from the main camera against the cell layers (`gridLayer`);
// the hit object's IObject gets ObjectClick(). Presses are refused while the level is not
// playable, a pop-up is open, the level is finished, during the first 0.35 s, while the
// merge row is full, and once every lock has its key (the level is won). The merge lock,
// ClickActiveTiming(0.51, count), pauses taps during a merge; `count` (keys taken by taps)
// keeps an older lock from re-enabling input after a newer take.
#include <cstdint>

#include "Engine/Physics/Physics.h"
#include "Engine/Render/Camera.h"
#include "Engine/Routine/Routine.h"
#include "Engine/Scene/Component.h"
#include "Scripts/Gameplay/LevelStatus.h"

class GoalController;

class SelectionManager : public Engine::Component {
public:
    static constexpr float StartUpLockTime = 0.35f;
    static constexpr float CastDistance = 100.0f;

    static Engine::Ref<SelectionManager> Instance;
    uint32_t gridLayer = 0;
    float selectRadius = 0.3f;

private:
    Engine::Ref<Engine::Camera> _mainCam;

public:
    // The level state whose gates decide whether the board takes a tap, and the row whose
    // fullness or claimed locks refuse one; the level builder sets them.
    Engine::Ref<LevelStatus> levelStatus;
    Engine::Ref<GoalController> goalController;
    int count = 0;
    bool clickActive = false;

    void MakeSingleton();
    bool ShouldProcessInput() const;
    void TrySelectIObject(const Engine::RaycastHit& hit);
    Engine::Routine ClickActiveTiming();
    Engine::Routine ClickActiveTiming(float waitTime, int count);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
};
