// Level file parsing: the game's validating parser (ParseLevelData) and the level tools' reader
// (LevelFile::Parse), on a shipped level and on the full board written out as a file.
#include <benchmark/benchmark.h>

#include "Bench/AllocationCounter.h"
#include "Bench/BenchLevels.h"
#include "Tools/LevelFile.h"

namespace {

void Parse(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        auto level = ParseLevelData(text, "bench");
        if (!level) state.SkipWithError("the level did not parse");
        benchmark::DoNotOptimize(level);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void BM_ParseLevel_Level1(benchmark::State& state) { Parse(state, Bench::ReadFile(Bench::ShippedLevelPath(1))); }
BENCHMARK(BM_ParseLevel_Level1);

void BM_ParseLevel_FullBoard(benchmark::State& state) { Parse(state, LevelDataToText(Bench::FullBoard())); }
BENCHMARK(BM_ParseLevel_FullBoard);

void BM_ToolsParseLevel_Level1(benchmark::State& state) {
    const std::string text = Bench::ReadFile(Bench::ShippedLevelPath(1));
    for (auto _ : state) {
        auto level = Strongbox::LevelFile::Parse(text);
        if (!level) state.SkipWithError("the level did not parse");
        benchmark::DoNotOptimize(level);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ToolsParseLevel_Level1);

}  // namespace
