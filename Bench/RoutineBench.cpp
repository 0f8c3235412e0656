// The routine scheduler with many routines: phase 7 of the frame looks at every running routine
// and resumes the ones whose wait is over.
#include <benchmark/benchmark.h>

#include "Bench/AllocationCounter.h"
#include "Bench/BenchLevels.h"
#include "Engine/Routine/RoutineScheduler.h"
#include "Engine/Scene/App.h"
#include "Engine/Scene/SceneObject.h"

namespace {

using Engine::Routine;

// Hosts one endless routine: every frame, or every `wait` seconds.
class Looper : public Engine::Component {
public:
    double wait = 0.0;
    long resumes = 0;

protected:
    void OnCreate() override { StartRoutine(wait > 0 ? Every(wait) : EveryFrame()); }

private:
    Routine EveryFrame() {
        for (;;) {
            co_await Engine::NextFrame{};
            ++resumes;
        }
    }
    Routine Every(double seconds) {
        for (;;) {
            co_await Engine::WaitSeconds{seconds};
            ++resumes;
        }
    }
};

// A routine that waits a moment and ends; its host starts the next one, as merges and flights do.
class Repeater : public Engine::Component {
protected:
    void OnCreate() override { StartRoutine(Once()); }

private:
    Routine Once() {
        co_await Engine::WaitSeconds{0.05};
        StartRoutine(Once());
    }
};

void Loopers(int count, double wait) {
    Engine::BuildScope build;
    for (int i = 0; i < count; ++i) {
        auto* looper = Engine::SceneObject::Create("Looper")->AddComponent<Looper>();
        // Staggered, so a few come due on every frame.
        looper->wait = wait > 0 ? wait + Bench::Step * (i % 60) : 0.0;
    }
}

void BM_Routines_EveryFrame(benchmark::State& state) {
    Engine::App app;
    Loopers(static_cast<int>(state.range(0)), 0.0);
    app.Frame(Bench::Step);
    Bench::AllocationCounter::Scope allocations;
    for (auto _ : state) app.Frame(Bench::Step);
    state.counters["allocs/frame"] = allocations.PerIteration(state);
    state.counters["routines"] = static_cast<double>(app.Routines().Count());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Routines_EveryFrame)->Arg(100)->Arg(1000)->Arg(10000);

// Most routines sleep: the cost of looking past the ones that are not due.
void BM_Routines_MostlyWaiting(benchmark::State& state) {
    Engine::App app;
    Loopers(static_cast<int>(state.range(0)), 1.0);
    app.Frame(Bench::Step);
    Bench::AllocationCounter::Scope allocations;
    for (auto _ : state) app.Frame(Bench::Step);
    state.counters["allocs/frame"] = allocations.PerIteration(state);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Routines_MostlyWaiting)->Arg(100)->Arg(1000)->Arg(10000);

// Routines that end and are started anew: a coroutine frame made and freed each time.
void BM_Routines_StartAndEnd(benchmark::State& state) {
    Engine::App app;
    {
        Engine::BuildScope build;
        for (int i = 0; i < state.range(0); ++i) Engine::SceneObject::Create("Repeater")->AddComponent<Repeater>();
    }
    app.Frame(Bench::Step);
    Bench::AllocationCounter::Scope allocations;
    for (auto _ : state) app.Frame(Bench::Step);
    state.counters["allocs/frame"] = allocations.PerIteration(state);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Routines_StartAndEnd)->Arg(100)->Arg(1000);

}  // namespace
