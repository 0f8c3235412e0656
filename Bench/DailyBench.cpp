// The daily puzzle as the device makes it: a board from the date, proven winnable by the solver
// before it is shown. Over a year of dates: the mean, the 99th percentile and the slowest, on one
// core. The budget is 1 s at the 99th percentile (`taskset -c 0 strongbox_bench
// --benchmark_filter=BM_Daily`).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "Tools/LevelCampaign.h"

namespace {

constexpr int64_t FirstDay = 20'454;  // 2026-01-01, days since 1970-01-01
constexpr int Days = 365;

void BM_DailyPuzzleOverAYear(benchmark::State& state) {
    std::vector<double> seconds;
    int missing = 0;
    for (auto _ : state) {
        seconds.clear();
        missing = 0;
        for (int d = 0; d < Days; ++d) {
            const auto begin = std::chrono::steady_clock::now();
            const auto level = Strongbox::LevelCampaign::Daily(FirstDay + d);
            seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
            if (!level) ++missing;
        }
    }
    state.counters["missing"] = missing;
    if (missing > 0) std::fprintf(stderr, "%d dates gave no daily puzzle\n", missing);
    std::sort(seconds.begin(), seconds.end());
    if (seconds.empty()) return;
    double total = 0;
    for (double s : seconds) total += s;
    state.counters["mean_ms"] = 1000 * total / double(seconds.size());
    state.counters["p99_ms"] = 1000 * seconds[size_t(double(seconds.size()) * 0.99)];
    state.counters["max_ms"] = 1000 * seconds.back();
}
BENCHMARK(BM_DailyPuzzleOverAYear)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
