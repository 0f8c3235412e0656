#pragma once
// The browser test's questions to the running page (WebProbe.cpp answers them from JavaScript):
// where a cell or an interface element is on the page, and what a named text shows. The loop
// tells the probe how the game area sits on the page each frame.
//
//   SetProbeView({area, drawableSize, windowSize});   // once a frame, in WebRunner
#include "Engine/Math/Math.h"
#include "Engine/Platform/Letterbox.h"

namespace Engine::Platform {

struct ProbeView {
    GameArea area;
    Vec2 drawable;  // the canvas in device pixels
    Vec2 page;      // the canvas in CSS pixels
};

void SetProbeView(const ProbeView& view);

}  // namespace Engine::Platform
