#pragma once
// Coins bursting out of a point and flying into their counter (see RewardSpawner.h for the way of
// each icon). Taken from its pool "coinParticleOnStoreSpawner" by whoever starts it, and back there at the end.
//
//   spawner->StartCreateCoins(amount, fromObject, counterIcon);
#include "Scripts/UI/RewardSpawner.h"

class CoinSpawner : public RewardSpawner {
public:
    static constexpr Timings Times{"coinImage", "coinParticleOnStoreSpawner", 0.15f, 0.35f, 0.5f};

    CoinSpawner() : RewardSpawner(Times) {}

    void StartCreateCoins(int amount, Engine::SceneObject* spawner, Engine::SceneObject* targetPos) {
        MoveOntoCanvas(spawner);
        StartRoutine(CreateCoins(amount, targetPos));
    }
    Engine::Routine CreateCoins(int amount, Engine::Ref<Engine::SceneObject> targetPos) { return Burst(amount, targetPos); }
};
