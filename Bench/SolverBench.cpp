// The level solver: proving a shipped level winnable, with its shortest solution and its
// decision count (LevelSolver::Analyse), and the one-tap rule step it is built on.
#include <benchmark/benchmark.h>

#include "Bench/BenchLevels.h"
#include "Tools/LevelFile.h"
#include "Rules/LevelModel.h"
#include "Rules/LevelSolver.h"

namespace {

Strongbox::LevelDesign Design(int number) {
    std::string error;
    auto design = Strongbox::LevelFile::Read(Bench::ShippedLevelPath(number), &error);
    if (!design) {
        std::fprintf(stderr, "bench: %s\n", error.c_str());
        std::abort();
    }
    return *design;
}

void BM_SolveLevel(benchmark::State& state) {
    const Strongbox::LevelDesign design = Design(static_cast<int>(state.range(0)));
    const Strongbox::LevelModel model(design);
    size_t states = 0;
    for (auto _ : state) {
        Strongbox::LevelSolver solver(model);
        Strongbox::LevelAnalysis analysis = solver.Analyse();
        if (!analysis.winnable) state.SkipWithError("the level is not winnable");
        states = analysis.states;
        benchmark::DoNotOptimize(analysis);
    }
    state.counters["states"] = static_cast<double>(states);
}
BENCHMARK(BM_SolveLevel)->Arg(1)->Arg(8)->Arg(15)->Unit(benchmark::kMillisecond);

// Every first tap of a level, settled: the rule step the solver repeats per state.
void BM_LevelModelAfter(benchmark::State& state) {
    const Strongbox::LevelDesign design = Design(15);
    const Strongbox::LevelModel model(design);
    const Strongbox::LevelState start = model.Start();
    const std::vector<int> taps = model.TappableKeys(start);
    for (auto _ : state)
        for (int key : taps) benchmark::DoNotOptimize(model.After(start, key));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(taps.size()));
}
BENCHMARK(BM_LevelModelAfter);

}  // namespace
