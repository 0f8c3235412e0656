// A hint in play: the next tap of a proven win from a settled board of the largest shipped level
// (the most keys on the largest board), which the game must answer within 300 ms on one core
// (`taskset -c 0 strongbox_bench --benchmark_filter=BM_Hint`). Measured from the start, and from
// every board along seeded random plays, where the search also meets boards that no order wins
// any more and boards it gives up on; `worst_ms` is the slowest single hint of the run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "Bench/BenchLevels.h"
#include "Tools/LevelCurve.h"
#include "Tools/LevelFile.h"
#include "Rules/LevelHint.h"
#include "Tools/LevelScorer.h"

namespace {

// The shipped level with the most keys, the last of them on a tie.
Strongbox::LevelDesign LargestLevel() {
    Strongbox::LevelDesign largest;
    for (int n = 1; n <= Strongbox::LevelCurve::LevelCount(); ++n) {
        std::string error;
        auto level = Strongbox::LevelFile::Read(Bench::ShippedLevelPath(n), &error);
        if (!level) {
            std::fprintf(stderr, "bench: %s\n", error.c_str());
            std::abort();
        }
        if (level->KeyCount() >= largest.KeyCount()) largest = *level;
    }
    return largest;
}

void BM_HintFromTheStart(benchmark::State& state) {
    const Strongbox::LevelDesign level = LargestLevel();
    const Strongbox::LevelModel model(level);
    for (auto _ : state) benchmark::DoNotOptimize(Strongbox::HintFrom(model, model.Start()));  // the search alone
    state.counters["keys"] = level.KeyCount();
}
BENCHMARK(BM_HintFromTheStart)->Unit(benchmark::kMillisecond);

void BM_HintAlongRandomPlays(benchmark::State& state) {
    constexpr int Plays = 12;
    const Strongbox::LevelDesign level = LargestLevel();
    const Strongbox::LevelModel model(level);
    std::vector<Strongbox::LevelState> boards;
    for (int play = 0; play < Plays; ++play) {
        const std::vector<int> order = Strongbox::LevelScorer::RandomOrder(model, 1000 + uint64_t(play));
        Strongbox::LevelState board = model.Start();
        for (int key : order) {
            boards.push_back(board);
            board = model.After(board, key);
        }
    }
    double worst = 0.0;
    int gaveUp = 0;
    for (auto _ : state) {
        for (const Strongbox::LevelState& board : boards) {
            const auto start = std::chrono::steady_clock::now();
            const Strongbox::LevelHint hint = Strongbox::HintFrom(model, board);
            worst = std::max(worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            gaveUp += hint.answer == Strongbox::LevelHint::Answer::GaveUp;
        }
    }
    state.counters["boards"] = double(boards.size());
    state.counters["worst_ms"] = worst;
    state.counters["gave_up"] = double(gaveUp) / double(state.iterations());
}
BENCHMARK(BM_HintAlongRandomPlays)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
