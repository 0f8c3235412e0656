#pragma once
// A small seeded random source whose numbers are the same on every platform and standard
// library (the standard distributions are not), so that recorded scores can be checked anywhere.
//
//   LevelRandom random(seed);
//   int pick = random.Below(choices.size());
#include <cstdint>

namespace Strongbox {

class LevelRandom {
public:
    explicit LevelRandom(uint64_t seed) : state_(seed) {}

    // SplitMix64.
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in 0 .. bound - 1 (bound > 0), without modulo bias.
    uint64_t Below(uint64_t bound) {
        const uint64_t limit = ~0ull - (~0ull % bound);
        uint64_t r;
        do r = Next();
        while (r >= limit);
        return r % bound;
    }
    int Between(int low, int high) { return low + int(Below(uint64_t(high - low + 1))); }  // inclusive
    bool Chance(double p) { return double(Next() >> 11) * 0x1.0p-53 < p; }

private:
    uint64_t state_;
};

}  // namespace Strongbox
