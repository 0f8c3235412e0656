// One App::Frame of a level scene at rest: every phase of the frame with nothing moving, the
// cost the game pays sixty times a second before anything is drawn.
#include <benchmark/benchmark.h>

#include "Bench/AllocationCounter.h"
#include "Bench/BenchLevels.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/Camera.h"
#include "Scenes/Simulate.h"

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

// The frames of a level being played with its solution, the scene already built: taps cast
// through the camera, walks, merges, goal flights and the win. What a frame costs and allocates
// while things move.
void PlayFrames(benchmark::State& state, const LevelData& level, Bench::LevelApp::Kind kind) {
    const double gap = level.tapGap > 0 ? level.tapGap : Strongbox::DefaultTapGap;
    const int frames = static_cast<int>((Strongbox::FirstTapAt + gap * double(level.solution.size()) + 3.0) / Bench::Step);
    uint64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            Bench::LevelApp run(level, kind);
            Engine::Camera* camera = Engine::Camera::Main();
            const uint64_t before = Bench::AllocationCounter::Total();
            state.ResumeTiming();
            size_t next = 0;
            for (int frame = 1; frame <= frames; ++frame) {
                const double at = frame * Bench::Step;
                if (next < level.solution.size() && at + 1e-6 >= Strongbox::FirstTapAt + gap * double(next)) {
                    const GridPosition cell = level.solution[next++];
                    const Engine::Vec3 p = camera->WorldToScreenPoint({float(cell.x), 0.0f, float(cell.z)});
                    Engine::Input::InjectTap({p.x, p.y});
                }
                run.Frame();
            }
            state.PauseTiming();
            allocations += Bench::AllocationCounter::Total() - before;
        }
        state.ResumeTiming();
    }
    const double total = double(frames) * double(state.iterations());
    state.counters["frames"] = frames;
    state.counters["time/frame"] = benchmark::Counter(total, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs/frame"] = double(allocations) / total;
}

void BM_PlayFrames_Level15WithScreens(benchmark::State& state) {
    PlayFrames(state, Bench::ShippedLevel(15), Bench::LevelApp::Kind::Playable);
}
BENCHMARK(BM_PlayFrames_Level15WithScreens)->Unit(benchmark::kMillisecond);

}  // namespace
