#pragma once
// How long the window loop's drawn frames took to make: the game's step, the drawing and the
// swap, without the wait for the next frame. Frames left as they were (nothing changed) cost
// next to nothing and are not counted. Logged when the window closes, next to the frame count:
//
//   if (drew) stats.Add(pacer.WorkSeconds());   // before pacer.EndFrame
//   Log::Info("{}", stats.Summary());     // "frame work: mean 9.1 ms, median 8.7 ms, ..."
//
// A frame whose work stays under 16.7 ms keeps 60 frames per second; the summary also counts
// those over it and the longest run of them in a row (a run is what a player sees as a
// stutter). The percentiles look at the most recent frames only, so a long session keeps a
// fixed buffer. With STRONGBOX_FRAME_TIMES=FILE the summary also writes the kept frames there,
// one a line: milliseconds since the first frame counted, the frame's work in milliseconds, and
// the CPU milliseconds the window's thread spent since the frame before (its own work, the
// driver's work on it, without the rasteriser's threads) — for Bench/measure.py, which looks at
// the frames of play apart from the start-up ones.
#include <array>
#include <chrono>
#include <cstdint>
#include <string>

namespace Engine::Platform {

class FrameStats {
public:
    static constexpr int Kept = 4096;  // about a minute at 60 frames per second
    static constexpr double FrameBudget = 1.0 / 60.0;

    void Add(double seconds);
    uint64_t Count() const { return count_; }
    // Mean over every frame; median, 95th and 99th percentiles, the frames over budget and the
    // longest run of them over the kept ones; the worst frame (usually the first, which builds
    // the scene and compiles the shaders).
    std::string Summary() const;

private:
    void WriteTimes(const char* path) const;

    std::array<float, Kept> recent_{};
    std::array<float, Kept> at_{};  // ms since the first frame
    std::array<float, Kept> cpu_{};  // ms of the thread's CPU since the frame before
    double lastCpu_ = 0.0;
    uint64_t count_ = 0;
    double sum_ = 0.0;
    double worst_ = 0.0;
    std::chrono::steady_clock::time_point first_{};
};

}  // namespace Engine::Platform
