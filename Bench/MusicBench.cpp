// A stage's music as the game makes it: the whole piece (a little over a minute of samples), and
// the slowest of the slices it is made in, one a frame, which must stay a few milliseconds
// (`taskset -c 0 strongbox_bench --benchmark_filter=BM_Music`). `megabytes` is what the piece
// keeps while it plays.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "Scripts/Services/MusicPlayerPiece.h"

namespace {

void BM_MusicPieceInSlices(benchmark::State& state) {
    double worst = 0.0;
    int slices = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        PieceRenderer render(MusicPiece::ForTheme("Glass and gaps"));
        slices = 0;
        for (bool done = false; !done; ++slices) {
            const auto begin = std::chrono::steady_clock::now();
            done = render.Step(PieceRenderer::FrameBudget);
            worst = std::max(worst, std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
        }
        bytes = render.Clip()->samples.size() * sizeof(float);
        benchmark::DoNotOptimize(render.Clip());
    }
    state.counters["slices"] = slices;
    state.counters["worst_slice_ms"] = 1000 * worst;
    state.counters["megabytes"] = static_cast<double>(bytes) / (1 << 20);
}
BENCHMARK(BM_MusicPieceInSlices)->Unit(benchmark::kMillisecond);

}  // namespace
