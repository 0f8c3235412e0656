// `strongbox levels verify` over the whole shipped set on one core: every level proven winnable
// (the small boards by the whole search, the large ones by their recorded solution), its records
// measured again, bots and random playouts included. The budget is 10 s on one core
// (`taskset -c 0 strongbox_bench --benchmark_filter=BM_Verify`).
#include <benchmark/benchmark.h>

#include "Bench/BenchLevels.h"
#include "Tools/LevelCurve.h"
#include "Tools/LevelFile.h"
#include "Tools/LevelVerifier.h"

namespace {

void BM_VerifyAllShippedLevels(benchmark::State& state) {
    const std::vector<Strongbox::LevelDesign> levels = Bench::ShippedDesigns();
    int faults = 0;
    for (auto _ : state) {
        faults = 0;
        for (size_t i = 0; i < levels.size(); ++i) faults += int(Strongbox::LevelVerifier::Verify(levels[i], int(i) + 1).faults.size());
    }
    if (faults > 0) state.SkipWithError("a shipped level fails verify");
    state.counters["levels"] = double(levels.size());
}
BENCHMARK(BM_VerifyAllShippedLevels)->Unit(benchmark::kSecond)->Iterations(1);

// One large board alone (the last level: 10 x 8 cells), for the cost of a bot-graded level.
void BM_VerifyLastLevel(benchmark::State& state) {
    std::string error;
    const auto level = Strongbox::LevelFile::Read(Bench::ShippedLevelPath(Strongbox::LevelCurve::LevelCount()), &error);
    for (auto _ : state) benchmark::DoNotOptimize(Strongbox::LevelVerifier::Verify(*level, Strongbox::LevelCurve::LevelCount()));
}
BENCHMARK(BM_VerifyLastLevel)->Unit(benchmark::kMillisecond);

}  // namespace
