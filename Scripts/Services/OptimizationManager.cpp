#include "Scripts/Services/OptimizationManager.h"

#include <limits>

#include "Core/Patterns/ClaimInstance.h"
#include "Engine/Log/Log.h"
#include "Engine/Scene/App.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Store/Store.h"
#include "Engine/Time/Time.h"

using namespace Engine;

Ref<OptimizationManager> OptimizationManager::Instance;

void OptimizationManager::OnCreate() {
    frameDeltaTimeArray.fill(0.0f);
    Core::Patterns::ClaimInstance(Instance, *this, Core::Patterns::Keep::AcrossScenes);
}

// The window's real frame time, not the game's scaled one: a slow device is slow at any time
// scale. Only frames that followed a drawn one count: a still picture is not drawn again, so
// those frames run at the pacer's rate on any device and would hide a slow one.
void OptimizationManager::OnUpdate() {
    if (isFPSControlDone || !App::Current().LastFrameDrawn()) return;
    frameDeltaTimeArray[lastFrameIndex] = Time::RealDelta();
    lastFrameIndex = (lastFrameIndex + 1) % RingLength;
}

// A ring that holds no time at all reads as endlessly fast: frames that took no time are no
// sign of a slow device, and a zero here would store a slow verdict for good.
float OptimizationManager::CalculateFPS() const {
    float sum = 0.0f;
    for (float dt : frameDeltaTimeArray) sum += dt;
    return sum > 0.0f ? RingLength / sum : std::numeric_limits<float>::infinity();
}

void OptimizationManager::OnStart() { StartRoutine(Begin()); }

// A stored verdict keeps the shadows off from the first frame, yet the run still measures: the
// world's resolution follows the frame rate of this run, not of one slow start long ago.
Routine OptimizationManager::Begin() {
    if (Store::GetInt(StoreKey, 0) == 1) isFPSBelowMinValue = true;
    lastFPSValues.fill(0.0f);
    co_await WaitSeconds{FirstSampleDelay};
    StartRoutine(SetFPSValue());
}

// One routine for all the samples: a routine started anew each second would take its frame
// from the heap while the game stands still.
Routine OptimizationManager::SetFPSValue() {
    while (currentIndex < SampleCount) {
        co_await WaitSeconds{SampleInterval};
        lastFPSValues[currentIndex] = CalculateFPS();
        ++currentIndex;
    }
    currentIndex = 0;
    CheckFPSValues();
}

void OptimizationManager::CheckFPSValues() {
    isFPSControlDone = true;
    float sum = 0.0f;
    for (float fps : lastFPSValues) sum += fps;
    const float mean = sum / SampleCount;
    if (mean < MinFrameRate) {
        isSlowNow = true;
        if (Store::GetInt(StoreKey, 0) != 1) Store::SetInt(StoreKey, 1);
        isFPSBelowMinValue = true;
        Log::Info("frame-rate watchdog: {:.1f} fps is below {}; shadows go from the next scene on", mean, MinFrameRate);
        StopAllRoutines();
    } else {
        Log::Info("frame-rate watchdog: {:.1f} fps", mean);
    }
}

bool OptimizationManager::ShadowsOn() {
    if (Store::HasKey(ShadowsKey)) return Store::GetInt(ShadowsKey, 1) == 1;
    return !(Instance && Instance->isFPSBelowMinValue);
}

float OptimizationManager::WorldScale() { return Instance && Instance->isSlowNow ? SlowWorldScale : 1.0f; }
