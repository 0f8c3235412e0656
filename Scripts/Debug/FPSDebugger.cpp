#include "Scripts/Debug/FPSDebugger.h"

#include <cmath>

#include <fmt/format.h>

#include "Engine/Scene/App.h"
#include "Engine/Time/Time.h"
#include "Scripts/Debug/DebugGate.h"

using namespace Engine;

void FPSDebugger::OnStart() { DebugGate::Apply(GetSceneObject()); }

// Real frame time: the counter shows how fast the window draws, also while the game is paused.
void FPSDebugger::OnUpdate() {
    if (!debugText) return;
    frameDeltaTimeArray[lastFrameIndex] = Time::RealDelta();
    lastFrameIndex = (lastFrameIndex + 1) % RingLength;
    debugText->text = Reading(App::Current().ActiveScene().Name());
}

std::string FPSDebugger::Reading(const std::string& sceneName) const {
    float sum = 0.0f;
    for (float dt : frameDeltaTimeArray) sum += dt;
    const float fps = sum > 0.0f ? RingLength / sum : 0.0f;
    return fmt::format("FPS: {}\n{}", static_cast<long long>(std::nearbyint(fps)), sceneName);
}
