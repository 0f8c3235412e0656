#pragma once
// Taps a fixed list of board cells in the first level scene that loads (`--taps "X,Z;X,Z"` of the
// window and headless runs), the way a finger would: each cell's centre projected through the
// main camera and injected as a press. Made for screenshots of a level at a known moment; it does
// nothing else (no buttons, no next level).
//
//   auto* taps = SceneObject::Create("ScriptedTaps")->AddComponent<ScriptedTaps>();
//   taps->cells = {{6, 16}, {7, 16}};
#include <vector>

#include "Engine/Routine/Routine.h"
#include "Engine/Scene/Component.h"
#include "Rules/GridPosition.h"

class ScriptedTaps : public Engine::Component {
public:
    static constexpr float FirstTapAt = 0.6f;  // after the level scene starts: taps are taken from 0.35 s
    static constexpr const char* LevelScenePrefix = "Level ";

    std::vector<GridPosition> cells;  // in tap order
    float gap = 1.0f;                 // seconds between taps

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::Routine Play();
    bool started_ = false;
};
