#pragma once
// The frame paces of devices that the play tests run at: steady 60, 45, 30 and 20 fps, a
// repeating uneven pattern, and 60 fps with seeded hitches.
//
//   for (const FramePace& pace : FramePaces(seed))
//       LevelRun run(level, pace.steps);              // the list of frame seconds repeats
//
// A window never passes a frame longer than a tenth of a second, so neither does any pace here.
#include <random>
#include <string>
#include <vector>

namespace TestLevels {

struct FramePace {
    std::string name;
    std::vector<double> steps;  // seconds of each frame, repeating
};

// 60 fps where a frame in twenty hitches to somewhere up to 100 ms, drawn from `seed`; the list
// is long (and of a prime length) so that its repeats fall out of step with any pattern of play.
inline std::vector<double> HitchSteps(unsigned seed, double share = 0.05, size_t frames = 1009) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0), hitch(0.034, 0.1);
    std::vector<double> steps(frames, 1.0 / 60);
    for (double& s : steps)
        if (unit(random) < share) s = hitch(random);
    return steps;
}

inline std::vector<FramePace> FramePaces(unsigned seed = 1) {
    return {
        {"60 fps", {1.0 / 60}},
        {"45 fps", {1.0 / 45}},
        {"30 fps", {1.0 / 30}},
        {"20 fps", {1.0 / 20}},
        {"25/33/83 ms", {0.025, 0.033, 0.083}},
        {"60 fps with hitches", HitchSteps(seed)},
    };
}

}  // namespace TestLevels
