// A whole level played headless through SimulateLevel: the scene built, every tap cast through
// the camera, walks, merges, goal flights and the finish, on the fixed step, and the scene torn
// down. This is what the level tools pay per replayed tap order.
#include <benchmark/benchmark.h>

#include "Bench/AllocationCounter.h"
#include "Bench/BenchLevels.h"
#include "Scenes/Simulate.h"

namespace {

void Simulate(benchmark::State& state, const LevelData& level, const std::vector<GridPosition>& taps, double gap) {
    Bench::AllocationCounter::Scope allocations;
    Strongbox::SimulateResult result;
    for (auto _ : state) {
        result = Strongbox::SimulateLevel(level, taps, gap);
        benchmark::DoNotOptimize(result);
    }
    const double frames = (Strongbox::FirstTapAt + gap * double(taps.size() - 1) + Strongbox::DefaultSettle) / Bench::Step;
    state.counters["frames"] = frames;
    state.counters["frames/s"] = benchmark::Counter(frames, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["allocs/frame"] = benchmark::Counter(double(allocations.Count()) / double(state.iterations()) / frames);
    state.counters["won"] = result.outcome == Strongbox::SimulateResult::Outcome::Won ? 1 : 0;
}

void BM_SimulateLevel_Level1(benchmark::State& state) {
    const LevelData level = Bench::ShippedLevel(1);
    Simulate(state, level, level.solution, level.tapGap > 0 ? level.tapGap : Strongbox::DefaultTapGap);
}
BENCHMARK(BM_SimulateLevel_Level1)->Unit(benchmark::kMillisecond);

void BM_SimulateLevel_Level15(benchmark::State& state) {
    const LevelData level = Bench::ShippedLevel(15);
    Simulate(state, level, level.solution, level.tapGap > 0 ? level.tapGap : Strongbox::DefaultTapGap);
}
BENCHMARK(BM_SimulateLevel_Level15)->Unit(benchmark::kMillisecond);

void BM_SimulateLevel_FullBoard(benchmark::State& state) {
    Simulate(state, Bench::FullBoard(), Bench::FullBoardTaps(), Strongbox::DefaultTapGap);
}
BENCHMARK(BM_SimulateLevel_FullBoard)->Unit(benchmark::kMillisecond);

}  // namespace
