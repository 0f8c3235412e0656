#pragma once
// How long the window loop's drawn frames took to make: the game's step, the drawing and the
// swap, without the wait for the next frame. Frames left as they were (nothing changed) cost
// next to nothing and are not counted. Logged when the window closes, next to the frame count:
//
//   if (drew) stats.Add(pacer.WorkSeconds());   // before pacer.EndFrame
//   Log::Info("{}", stats.Summary());     // "frame work: mean 9.1 ms, median 8.7 ms, ..."
//
// A frame whose work stays under 16.7 ms keeps 60 frames per second. The percentiles look at
// the most recent frames only, so a long session keeps a fixed buffer.
#include <array>
#include <cstdint>
#include <string>

namespace Engine::Platform {

class FrameStats {
public:
    static constexpr int Kept = 4096;  // about a minute at 60 frames per second

    void Add(double seconds);
    uint64_t Count() const { return count_; }
    // Mean over every frame; median, 95th and 99th percentiles over the kept ones; the worst frame
    // (usually the first, which builds the scene and compiles the shaders).
    std::string Summary() const;

private:
    std::array<float, Kept> recent_{};
    uint64_t count_ = 0;
    double sum_ = 0.0;
    double worst_ = 0.0;
};

}  // namespace Engine::Platform
