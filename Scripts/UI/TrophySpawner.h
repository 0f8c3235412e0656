#pragma once
// Trophies bursting out of a point and flying into their counter (see RewardSpawner.h for the way of
// each icon). Taken from its pool "trophySpawner" by whoever starts it, and back there at the end.
//
//   spawner->StartCreateTrophies(amount, fromObject, counterIcon);
#include "Scripts/UI/RewardSpawner.h"

class TrophySpawner : public RewardSpawner {
public:
    static constexpr Timings Times{"trophyImage", "trophySpawner", 0.1f, 0.25f, 0.3f};

    TrophySpawner() : RewardSpawner(Times) {}

    void StartCreateTrophies(int amount, Engine::SceneObject* spawner, Engine::SceneObject* targetPos) {
        MoveOntoCanvas(spawner);
        StartRoutine(CreateTrophies(amount, targetPos));
    }
    Engine::Routine CreateTrophies(int amount, Engine::Ref<Engine::SceneObject> targetPos) { return Burst(amount, targetPos); }
};
