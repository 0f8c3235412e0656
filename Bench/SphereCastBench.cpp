// The tap's sphere cast against a full board: from the main camera through a point on the
// screen, against every cell and slot collider of the level.
#include <benchmark/benchmark.h>

#include "Bench/AllocationCounter.h"
#include "Bench/BenchLevels.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/PhysicsSystem.h"
#include "Engine/Render/Camera.h"
#include "Scenes/LevelScene.h"
#include "Scripts/Board/GameLayers.h"

namespace {

// Projects the world point to the screen and turns that pixel back into a ray, so the cast takes
// the path a tap there would. The ray is computed once, outside the timed loop, which leaves only
// the cast to measure.
void Cast(benchmark::State& state, Engine::Vec3 aimedAt) {
    Bench::LevelApp run(Bench::FullBoard());
    run.Settle(1.0);
    Engine::Camera* camera = Engine::Camera::Main();
    const Engine::Vec3 screen = camera->WorldToScreenPoint(aimedAt);
    const Engine::Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
    const uint32_t mask = Engine::LayerBit(GameLayers::Cells);
    // Starts after the level is built and settled, so that their allocations stay out of the
    // count.
    Bench::AllocationCounter::Scope allocations;
    bool hit = false;
    for (auto _ : state) {
        auto result = Engine::Physics::SphereCast(ray, LevelScene::SelectRadius, 100.0f, mask);
        hit = result.has_value();
        benchmark::DoNotOptimize(result);
    }
    state.counters["allocs/cast"] = allocations.PerIteration(state);
    // Counts all colliders of the system, including those the mask leaves out.
    state.counters["colliders"] =
        static_cast<double>(run.App().GetSystem<Engine::PhysicsSystem>().Colliders().size());
    state.counters["hit"] = hit ? 1 : 0;
}

void BM_SphereCast_OnCell(benchmark::State& state) { Cast(state, {6.0f, 0.0f, 10.0f}); }
BENCHMARK(BM_SphereCast_OnCell);

// Column -6 and row 30 lie outside the board; the hit counter shows whether the cast really
// missed.
void BM_SphereCast_Miss(benchmark::State& state) { Cast(state, {-6.0f, 0.0f, 30.0f}); }
BENCHMARK(BM_SphereCast_Miss);

}  // namespace
