// The board rules a tap runs: the reachability flood that frees the keys around the open floor
// (GridManager::ChangeKeyMaterial) and the route of a key to the front row (FindPath).
#include <benchmark/benchmark.h>

#include "Bench/AllocationCounter.h"
#include "Bench/BenchLevels.h"
#include "Scripts/Board/GridManager.h"

namespace {

// FullBoard with only one key left, far back in a corner: the floor is open everywhere.
LevelData OpenBoard() {
    LevelData level = Bench::FullBoard();
    for (LevelCell& cell : level.cells)
        if (!(cell.x == 0 && cell.z == 0)) cell.key.reset();
    return level;
}

void Flood(benchmark::State& state, const LevelData& level, GridPosition from) {
    Bench::LevelApp run(level);
    run.Settle(1.0);
    GridManager& grid = *GridManager::Instance;
    Grid* start = grid.At(from.x, from.z);
    Bench::AllocationCounter::Scope allocations;
    for (auto _ : state) grid.ChangeKeyMaterial(start);
    state.counters["allocs/flood"] = allocations.PerIteration(state);
}

void BM_Flood_FullBoard(benchmark::State& state) {
    Flood(state, Bench::FullBoard(), {6, GridManager::FrontRow});
}
BENCHMARK(BM_Flood_FullBoard);

void BM_Flood_OpenBoard(benchmark::State& state) { Flood(state, OpenBoard(), {6, GridManager::FrontRow}); }
BENCHMARK(BM_Flood_OpenBoard);

void Path(benchmark::State& state, const LevelData& level, GridPosition from) {
    Bench::LevelApp run(level);
    run.Settle(1.0);
    GridManager& grid = *GridManager::Instance;
    Bench::AllocationCounter::Scope allocations;
    size_t length = 0;
    for (auto _ : state) {
        auto path = grid.FindPath(from);
        length = path.size();
        benchmark::DoNotOptimize(path);
    }
    state.counters["allocs/search"] = allocations.PerIteration(state);
    state.counters["cells"] = static_cast<double>(length);
}

// A key of the first row of keys: six rows of floor to the front.
void BM_FindPath_FrontKey(benchmark::State& state) { Path(state, Bench::FullBoard(), {6, 10}); }
BENCHMARK(BM_FindPath_FrontKey);

// A key boxed in by others: every front cell is tried and none is reached.
void BM_FindPath_BoxedKey(benchmark::State& state) { Path(state, Bench::FullBoard(), {6, 0}); }
BENCHMARK(BM_FindPath_BoxedKey);

// The far corner of an open board: the longest route there is.
void BM_FindPath_AcrossOpenBoard(benchmark::State& state) { Path(state, OpenBoard(), {0, 0}); }
BENCHMARK(BM_FindPath_AcrossOpenBoard);

}  // namespace
