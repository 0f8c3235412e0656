#pragma once
// Taps a fixed list of board cells in the first level scene that loads (`--taps "X,Z;X,Z"` of the
// window and headless runs), the way a finger would: each cell's centre projected through the
// main camera and injected as a press. Made for screenshots of a level at a known moment; it does
// nothing else (no buttons, no next level).
//
//   auto* taps = SceneObject::Create("ScriptedTaps")->AddComponent<ScriptedTaps>();
//   taps->cells = *ScriptedTaps::Parse("6,16;7,16");
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "Engine/Routine/Routine.h"
#include "Engine/Scene/Component.h"

class ScriptedTaps : public Engine::Component {
public:
    static constexpr float FirstTapAt = 0.6f;  // after the level scene starts: taps are taken from 0.35 s
    static constexpr const char* LevelScenePrefix = "Level ";

    std::vector<std::pair<int, int>> cells;  // (x, z) in tap order
    float gap = 1.0f;                        // seconds between taps

    // "X,Z;X,Z;..." (spaces allowed); nullopt when it does not read as that.
    static std::optional<std::vector<std::pair<int, int>>> Parse(std::string_view text);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::Routine Play();
    bool started_ = false;
};
