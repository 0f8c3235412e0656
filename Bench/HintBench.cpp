// A hint in play: the next tap of a proven win, or the proof that none is left, from a settled
// board. The game must answer within 300 ms on one core on the largest shipped level (the most
// keys), and the in-game search must never hold a frame up for long
// (`taskset -c 0 strongbox_bench --benchmark_filter=BM_Hint`).
//   - from the start of the largest level, the search alone (no recorded win to lean on);
//   - from every board along seeded random plays of the largest level, and of every shipped
//     level: `worst_ms` is the slowest single hint, `gave_up` the boards left without an answer;
//   - the in-game search's slices (Scripts/UI/HintSearch) on the largest level's boards:
//     `worst_slice_ms` is the longest frame it took.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "Bench/BenchLevels.h"
#include "Rules/LevelHint.h"
#include "Scripts/UI/HintSearch.h"
#include "Tools/LevelScorer.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Every settled board along `plays` seeded random plays of the level, the start included.
std::vector<Strongbox::LevelState> BoardsAlongRandomPlays(const Strongbox::LevelModel& model, int plays, uint64_t seed) {
    std::vector<Strongbox::LevelState> boards;
    for (int play = 0; play < plays; ++play) {
        Strongbox::LevelState board = model.Start();
        for (int key : Strongbox::LevelScorer::RandomOrder(model, seed + uint64_t(play))) {
            boards.push_back(board);
            board = model.After(board, key);
        }
    }
    return boards;
}

// The slowest single hint from these boards, and how many were left without an answer.
struct HintTimes {
    double worstMs = 0.0;
    int gaveUp = 0;
};

void TimeHints(const Strongbox::LevelModel& model, const std::vector<Strongbox::LevelState>& boards, HintTimes& times) {
    for (const Strongbox::LevelState& board : boards) {
        const auto start = Clock::now();
        const Strongbox::LevelHint hint = Strongbox::HintFrom(model, board);
        times.worstMs = std::max(times.worstMs, MillisecondsSince(start));
        times.gaveUp += hint.answer == Strongbox::LevelHint::Answer::GaveUp;
    }
}

void BM_HintFromTheStart(benchmark::State& state) {
    int number = 0;
    const Strongbox::LevelDesign level = Bench::LargestShippedDesign(&number);
    const Strongbox::LevelModel model(level);
    for (auto _ : state) benchmark::DoNotOptimize(Strongbox::HintFrom(model, model.Start()));
    state.counters["level"] = number;
    state.counters["keys"] = level.KeyCount();
}
BENCHMARK(BM_HintFromTheStart)->Unit(benchmark::kMillisecond);

void BM_HintAlongRandomPlaysOfTheLargestLevel(benchmark::State& state) {
    const Strongbox::LevelDesign level = Bench::LargestShippedDesign();
    const Strongbox::LevelModel model(level);
    const std::vector<Strongbox::LevelState> boards = BoardsAlongRandomPlays(model, 40, 1000);
    HintTimes times;
    for (auto _ : state) TimeHints(model, boards, times);
    state.counters["boards"] = double(boards.size());
    state.counters["worst_ms"] = times.worstMs;
    state.counters["gave_up"] = double(times.gaveUp) / double(state.iterations());
}
BENCHMARK(BM_HintAlongRandomPlaysOfTheLargestLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_HintAlongRandomPlaysOfEveryLevel(benchmark::State& state) {
    const std::vector<Strongbox::LevelDesign> levels = Bench::ShippedDesigns();
    HintTimes all;
    int worstLevel = 0, boardCount = 0;
    for (auto _ : state) {
        for (size_t n = 0; n < levels.size(); ++n) {
            const Strongbox::LevelModel model(levels[n]);
            const std::vector<Strongbox::LevelState> boards = BoardsAlongRandomPlays(model, 4, 7 * n);
            HintTimes times;
            TimeHints(model, boards, times);
            if (times.worstMs > all.worstMs) all.worstMs = times.worstMs, worstLevel = int(n) + 1;
            all.gaveUp += times.gaveUp;
            boardCount += int(boards.size());
        }
    }
    state.counters["boards"] = double(boardCount);
    state.counters["worst_ms"] = all.worstMs;
    state.counters["worst_level"] = worstLevel;
    state.counters["gave_up"] = all.gaveUp;
}
BENCHMARK(BM_HintAlongRandomPlaysOfEveryLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_HintSearchSlices(benchmark::State& state) {
    const Strongbox::LevelDesign level = Bench::LargestShippedDesign();
    const Strongbox::LevelModel model(level);
    const std::vector<Strongbox::LevelState> boards = BoardsAlongRandomPlays(model, 12, 2000);
    double worstSlice = 0.0;
    int slices = 0;
    for (auto _ : state) {
        for (const Strongbox::LevelState& board : boards) {
            HintSearch search(level, board);
            for (HintSearch::Answer answer = HintSearch::Answer::Searching; answer == HintSearch::Answer::Searching;) {
                const auto start = Clock::now();
                answer = search.Step();
                worstSlice = std::max(worstSlice, MillisecondsSince(start));
                ++slices;
            }
        }
    }
    state.counters["boards"] = double(boards.size());
    state.counters["slices"] = double(slices) / double(state.iterations());
    state.counters["worst_slice_ms"] = worstSlice;
}
BENCHMARK(BM_HintSearchSlices)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
