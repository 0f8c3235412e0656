#include "Engine/Platform/FramePacer.h"

#include <SDL.h>

#include <algorithm>

namespace Engine::Platform {

namespace {

constexpr double FirstFrameTime = 1.0 / 60.0;

}  // namespace

FramePacer::FramePacer()
    : frequency_(static_cast<double>(SDL_GetPerformanceFrequency())), start_(SDL_GetPerformanceCounter()) {}

double FramePacer::Now() const { return static_cast<double>(SDL_GetPerformanceCounter() - start_) / frequency_; }

double FramePacer::BeginFrame() {
    const double now = Now();
    const double dt = lastFrame_ < 0.0 ? FirstFrameTime : now - lastFrame_;
    lastFrame_ = now;
    return std::clamp(dt, 0.0, MaxFrameTime);
}

void FramePacer::EndFrame(int targetFps) {
    if (targetFps <= 0) return;
    // With working vsync the swap has already waited and there is nothing left to wait for.
    const double wait = lastFrame_ + 1.0 / targetFps - Now();
    if (wait > 0.0) SDL_Delay(static_cast<Uint32>(wait * 1000.0 + 0.5));
}

}  // namespace Engine::Platform
