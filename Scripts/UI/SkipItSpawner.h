#pragma once
// Skip-its bursting out of a point and flying into their counter (see RewardSpawner.h for the way of
// each icon). Taken from its pool "skipItParticleOnStoreSpawner" by whoever starts it, and back there at the end.
//
//   spawner->StartCreateSkipIts(amount, fromObject, counterIcon);
#include "Scripts/UI/RewardSpawner.h"

class SkipItSpawner : public RewardSpawner {
public:
    static constexpr Timings Times{"skipItImage", "skipItParticleOnStoreSpawner", 0.15f, 0.35f, 0.5f};

    SkipItSpawner() : RewardSpawner(Times) {}

    void StartCreateSkipIts(int amount, Engine::SceneObject* spawner, Engine::SceneObject* targetPos) {
        MoveOntoCanvas(spawner);
        StartRoutine(CreateSkipIts(amount, targetPos));
    }
    Engine::Routine CreateSkipIts(int amount, Engine::Ref<Engine::SceneObject> targetPos) { return Burst(amount, targetPos); }
};
