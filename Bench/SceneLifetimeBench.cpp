// Scene objects coming and going: a level scene loaded over itself (the old scene torn down,
// the new one built and created), and many objects destroyed in one frame.
#include <benchmark/benchmark.h>

#include "Bench/BenchLevels.h"
#include "Engine/Scene/App.h"
#include "Engine/Scene/SceneObject.h"

namespace {

using Engine::SceneObject;

void BM_SceneReload_FullBoard(benchmark::State& state) {
    Bench::LevelApp run(Bench::FullBoard());
    for (auto _ : state) {
        run.App().LoadScene(0);
        run.Frame();
    }
    state.counters["objects"] = static_cast<double>(run.App().ActiveScene().ObjectCount());
}
BENCHMARK(BM_SceneReload_FullBoard)->Unit(benchmark::kMillisecond);

class Marker : public Engine::Component {};

// `count` small trees among a scene of 5000 objects, destroyed together in one frame, as a
// level's keys and effects go at its end.
void BM_DestroyObjects(benchmark::State& state) {
    Engine::App app;
    constexpr int Bystanders = 5000;
    for (int i = 0; i < Bystanders; ++i) SceneObject::Create("Bystander")->AddComponent<Marker>();
    const int count = static_cast<int>(state.range(0));
    std::vector<SceneObject*> doomed(count);
    for (auto _ : state) {
        state.PauseTiming();
        for (SceneObject*& o : doomed) {
            o = SceneObject::Create("Doomed");
            o->AddComponent<Marker>();
            SceneObject::Create("Child", &o->GetTransform())->AddComponent<Marker>();
        }
        app.Frame(Bench::Step);
        state.ResumeTiming();
        for (SceneObject* o : doomed) SceneObject::Destroy(o);
        app.Frame(Bench::Step);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_DestroyObjects)->Arg(100)->Arg(1000);

}  // namespace
