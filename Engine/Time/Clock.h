#pragma once
// The engine's clock. Game code reads it through Time (Time.h); it never reads the wall clock.
//
// Scaled time advances by frame time x time scale; real time by the frame time alone. The
// fixed-step driver (App::StepFrames / RunFor) feeds equal steps, so tests, tools and
// --headless see the same times on every run.
#include <cstdint>

namespace Engine {

class Clock {
public:
    // Starts a new frame that lasted `realSeconds` of real time.
    void Advance(double realSeconds) {
        realDelta_ = realSeconds;
        delta_ = realSeconds * scale_;
        real_ += realDelta_;
        now_ += delta_;
        ++frameCount_;
    }

    double Now() const { return now_; }
    double Delta() const { return delta_; }
    double RealNow() const { return real_; }
    double RealDelta() const { return realDelta_; }
    double Scale() const { return scale_; }
    void SetScale(double scale) { scale_ = scale < 0 ? 0 : scale; }
    uint64_t FrameCount() const { return frameCount_; }
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

private:
    double now_ = 0.0;
    double delta_ = 0.0;
    double real_ = 0.0;
    double realDelta_ = 0.0;
    double scale_ = 1.0;
    uint64_t frameCount_ = 0;
    int targetFrameRate_ = 60;
};

}  // namespace Engine
