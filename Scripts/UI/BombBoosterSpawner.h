#pragma once
// Bomb boosters bursting out of a point and flying into their counter (see RewardSpawner.h for the way of
// each icon). Taken from its pool "bombBoosterSpawner" by whoever starts it, and back there at the end.
//
//   spawner->StartCreateBombs(amount, fromObject, counterIcon);
#include "Scripts/UI/RewardSpawner.h"

class BombBoosterSpawner : public RewardSpawner {
public:
    static constexpr Timings Times{"bombBoosterImage", "bombBoosterSpawner", 0.15f, 0.35f, 0.5f};

    BombBoosterSpawner() : RewardSpawner(Times) {}

    void StartCreateBombs(int amount, Engine::SceneObject* spawner, Engine::SceneObject* targetPos) {
        MoveOntoCanvas(spawner);
        StartRoutine(CreateTokens(amount, targetPos));
    }
    Engine::Routine CreateTokens(int amount, Engine::Ref<Engine::SceneObject> targetPos) { return Burst(amount, targetPos); }
};
