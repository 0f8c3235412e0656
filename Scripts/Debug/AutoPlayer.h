#pragma once
// The game playing itself (`--autoplay`): in every level scene it taps the level's recorded
// winning order of cells (in the daily scene, the daily puzzle's own) the way a player would
// (each cell's centre projected through the main camera and injected as a tap), one tap every
// TapGap seconds so each move settles, and once the win screen is up it presses the next-level
// button. A lost level is restarted, up to MaxAttempts times. It lives on a persistent object,
// so one driver runs the whole session.
//
//   auto* autoplay = SceneObject::Create("AutoPlayer")->AddComponent<AutoPlayer>();
//   autoplay->solutionOf = [](int level) { return AutoPlayer::Solution{taps, 2.5}; };
#include <functional>
#include <vector>

#include "Engine/Routine/Routine.h"
#include "Engine/Scene/Component.h"
#include "Rules/GridPosition.h"

class LevelManager;

class AutoPlayer : public Engine::Component {
public:
    // The same pace as `simulate`: the first tap 0.5 s into the level, then one every 2.5 s
    // unless the level recorded its own gap.
    static constexpr float FirstTapAt = 0.5f;
    static constexpr float DefaultTapGap = 2.5f;
    static constexpr float ResultTimeout = 20.0f;  // after the last tap
    static constexpr float ReadWinScreen = 0.8f;   // the coin count-up, before pressing Next
    static constexpr float ReadLoseScreen = 1.0f;  // before restarting
    static constexpr int MaxAttempts = 3;

    struct Solution {
        std::vector<GridPosition> taps;  // empty: none recorded
        double tapGap = 0.0;             // seconds between taps; 0: DefaultTapGap
    };
    // The winning order of cells of a level number.
    std::function<Solution(int level)> solutionOf;

    int levelsWon = 0;
    int levelsLost = 0;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::Routine PlayLevel(int level, Solution solution);
    static void Tap(GridPosition cell);

    Engine::Ref<LevelManager> playing_;
    Engine::RoutineHandle routine_;
    int attemptsLevel_ = -1;
    int attempts_ = 0;
};
