// One App::Frame of a level scene at rest: every phase of the frame with nothing moving, the
// cost the game pays sixty times a second before anything is drawn.
#include <benchmark/benchmark.h>

#include "Bench/AllocationCounter.h"
#include "Bench/BenchLevels.h"

namespace {

void IdleFrame(benchmark::State& state, const LevelData& level, Bench::LevelApp::Kind kind) {
    Bench::LevelApp run(level, kind);
    run.Settle();
    Bench::AllocationCounter::Scope allocations;
    for (auto _ : state) run.Frame();
    state.counters["allocs/frame"] = allocations.PerIteration(state);
    state.counters["components"] = static_cast<double>(run.App().AllComponents().size());
    state.counters["objects"] = static_cast<double>(run.App().ActiveScene().ObjectCount());
}

void BM_IdleFrame_FullBoard(benchmark::State& state) {
    IdleFrame(state, Bench::FullBoard(), Bench::LevelApp::Kind::Board);
}
BENCHMARK(BM_IdleFrame_FullBoard);

void BM_IdleFrame_FullBoardWithScreens(benchmark::State& state) {
    IdleFrame(state, Bench::FullBoard(), Bench::LevelApp::Kind::Playable);
}
BENCHMARK(BM_IdleFrame_FullBoardWithScreens);

void BM_IdleFrame_Level1WithScreens(benchmark::State& state) {
    IdleFrame(state, Bench::ShippedLevel(1), Bench::LevelApp::Kind::Playable);
}
BENCHMARK(BM_IdleFrame_Level1WithScreens);

}  // namespace
