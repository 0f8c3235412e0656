#pragma once
// Counts heap allocations made by the benchmark binary: the binary replaces the global
// operator new, so every allocation of the engine and the game goes through the count.
//
//   AllocationCounter::Scope scope;
//   for (auto _ : state) app.Frame(step);
//   state.counters["allocs/frame"] = scope.PerIteration(state);
#include <cstdint>

#include <benchmark/benchmark.h>

namespace Bench {

class AllocationCounter {
public:
    // Allocations since the program started.
    static uint64_t Total();

    // The allocations between its construction and the call.
    class Scope {
    public:
        Scope() : start_(Total()) {}
        uint64_t Count() const { return Total() - start_; }
        // Allocations per benchmark iteration, as an average counter.
        benchmark::Counter PerIteration(const benchmark::State& state) const {
            return benchmark::Counter(static_cast<double>(Count()) / static_cast<double>(state.iterations()));
        }

    private:
        uint64_t start_;
    };
};

}  // namespace Bench
