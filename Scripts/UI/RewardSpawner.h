#pragma once
// The burst-and-fly of a reward: icons pop out of the spawner one every 0.1 s, scatter a little,
// hold still for 0.1 s and fly into a counter, where they go back to their pool. The five
// spawners (coins, hearts, bombs, skip-its, trophies) differ only in their pools and timings.
//
//   SceneObject* s = PoolManager::Instance->GetPoolObject("coinParticleOnStoreSpawner", at, Quat(1, 0, 0, 0), false, 0);
//   s->GetComponent<CoinSpawner>()->StartCreateCoins(5, nextButton, coinIcon);
//
// The spawner moves onto the interface canvas (UIManager::canvas) at the spawner object's place,
// and gives itself back to its own pool 3 s after its last icon appeared, by which time every
// icon has landed. A flight reads the target's place when it starts, so a moving counter is met
// where it is then.
#include <random>
#include <string>

#include "Engine/Routine/Routine.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/SceneObject.h"

class RewardSpawner : public Engine::Component {
public:
    struct Timings {
        const char* iconPool;
        const char* ownPool;
        float scaleUp;  // seconds for an icon to grow to IconScale
        float scatter;  // seconds of the scatter away from the spawner
        float flight;   // seconds of the flight into the target
    };

    static constexpr float IconScale = 0.8f;
    static constexpr float HoldTime = 0.1f;
    static constexpr float IconSpacing = 0.1f;
    static constexpr float ReturnWait = 3.0f;
    static constexpr float ScatterWidth = 0.1f;    // of the screen's width, either side
    static constexpr float ScatterHeight = 0.025f; // of the screen's height, either side

    const Timings timings;
    // Seconds from an icon's appearing to its landing.
    float LandingTime() const { return timings.scatter + HoldTime + timings.flight; }

    // The scatter's draws; a fixed seed keeps screenshots the same from run to run.
    void Seed(uint32_t seed) { random_.seed(seed); }

protected:
    explicit RewardSpawner(Timings t) : timings(t) {}

    // Steps 1 and 2 of every start operation: onto the canvas, at the spawner object's place.
    void MoveOntoCanvas(Engine::SceneObject* spawner);
    // The routine of every spawner.
    Engine::Routine Burst(int amount, Engine::Ref<Engine::SceneObject> targetPos);

private:
    void Scatter(Engine::SceneObject& icon, Engine::Ref<Engine::SceneObject> targetPos);
    static void Hold(Engine::Ref<Engine::SceneObject> icon, Engine::Ref<Engine::SceneObject> targetPos, Timings t);
    static void Fly(Engine::Ref<Engine::SceneObject> icon, Engine::Ref<Engine::SceneObject> targetPos, Timings t);

    std::mt19937 random_{0x5eed};
};
