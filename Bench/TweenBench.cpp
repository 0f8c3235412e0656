// The tween step with many tweens: every live tween advanced, eased and written to its
// transform, once per frame (through App::Frame, so the step is measured where the game pays it).
#include <vector>

#include <benchmark/benchmark.h>

#include "Bench/AllocationCounter.h"
#include "Bench/BenchLevels.h"
#include "Engine/Scene/App.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Tween/Tween.h"

namespace {

using Engine::SceneObject;
namespace Tweens = Engine::Tweens;

std::vector<SceneObject*> MakeObjects(int count) {
    std::vector<SceneObject*> objects;
    objects.reserve(count);
    for (int i = 0; i < count; ++i) objects.push_back(SceneObject::Create("Tweened"));
    return objects;
}

// Endless yoyo moves and turns: the step list stays the same size frame after frame.
void BM_TweenStep_Looping(benchmark::State& state) {
    Engine::App app;
    const int count = static_cast<int>(state.range(0));
    for (SceneObject* o : MakeObjects(count / 2)) {
        Tweens::LocalMove(o->GetTransform(), {1, 2, 3}, 0.5f).SetLoops(-1, Engine::LoopType::Yoyo);
        Tweens::LocalRotate(o->GetTransform(), {0, 360, 0}, 0.7f, Engine::RotateMode::FullTurn).SetLoops(-1);
    }
    app.Frame(Bench::Step);
    Bench::AllocationCounter::Scope allocations;
    for (auto _ : state) app.Frame(Bench::Step);
    state.counters["allocs/frame"] = allocations.PerIteration(state);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenStep_Looping)->Arg(100)->Arg(1000)->Arg(10000);

// Short moves that start a new one when they end, as flights and bounces do: slots recycled
// and callbacks run every few frames.
void BM_TweenStep_Chained(benchmark::State& state) {
    Engine::App app;
    const int count = static_cast<int>(state.range(0));
    struct Chain {
        static void Next(Engine::Transform* t, int leg) {
            const float x = leg % 2 == 0 ? 1.0f : -1.0f;
            Tweens::LocalMoveX(*t, x, 0.1f).SetEase(Engine::Ease::InOutSine).OnComplete([t, leg] { Next(t, leg + 1); });
        }
    };
    for (SceneObject* o : MakeObjects(count)) Chain::Next(&o->GetTransform(), 0);
    app.Frame(Bench::Step);
    Bench::AllocationCounter::Scope allocations;
    for (auto _ : state) app.Frame(Bench::Step);
    state.counters["allocs/frame"] = allocations.PerIteration(state);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenStep_Chained)->Arg(100)->Arg(1000);

}  // namespace
