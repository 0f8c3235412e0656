#pragma once
// The wall clock of the window loop (the platform may read it; game code never does): measures
// each frame's real duration, clamped so that a stall never turns into one huge step, and waits
// out the rest of a frame when vsync does not already hold the loop to the target rate.
//
//   double dt = pacer.BeginFrame();   // seconds since the last frame, at most MaxFrameTime
//   app.Frame(dt); draw; swap;
//   pacer.EndFrame(app.GetClock().TargetFrameRate());
#include <cstdint>

namespace Engine::Platform {

class FramePacer {
public:
    static constexpr double MaxFrameTime = 0.1;

    FramePacer();
    double BeginFrame();
    // Seconds since BeginFrame: the work of this frame so far.
    double WorkSeconds() const { return Now() - lastFrame_; }
    // targetFps <= 0: no cap.
    void EndFrame(int targetFps);

private:
    double Now() const;

    double frequency_;
    uint64_t start_;
    double lastFrame_ = -1.0;
};

}  // namespace Engine::Platform
