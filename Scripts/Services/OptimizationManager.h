#pragma once
// The frame-rate watchdog: measures the real frame rate once per run, shortly after start, and
// remembers a slow device for good in the store ("isFPSBelowMinValue" = 1). SceneLight then
// turns the scene light's shadows off at each scene start, unless the player turned them back on
// in the settings ("isShadows" = 1). The world is drawn at a lower resolution only in a run that
// measured the device slow itself: one slow start on a busy device never blurs later sessions.
//
// From the first frame it keeps the last 50 real frame times of drawn frames (a still picture
// the window does not draw again says nothing of the device); after 3 s it takes ten samples of
// their mean rate, one a second, and a mean of the samples below 28 frames per second is slow
// (about 13 s after start). A fast verdict is not stored: the next run measures again. The
// waits count scaled time, so sampling pauses while time stands still. One live instance, made
// in the start-up scenes and persistent across scene loads.
//
//   light->shadows = OptimizationManager::ShadowsOn() ? designed : ShadowMode::None;
//   render.settings.sceneScale = OptimizationManager::WorldScale();
#include <array>

#include "Engine/Routine/Routine.h"
#include "Engine/Scene/Component.h"

class OptimizationManager : public Engine::Component {
public:
    static constexpr int RingLength = 50;
    static constexpr int SampleCount = 10;
    static constexpr float FirstSampleDelay = 3.0f;  // the first sample comes one interval later
    static constexpr float SampleInterval = 1.0f;
    static constexpr float MinFrameRate = 28.0f;
    static constexpr const char* StoreKey = "isFPSBelowMinValue";
    static constexpr const char* ShadowsKey = "isShadows";  // the settings switch: 1 on, 0 off
    static constexpr float SlowWorldScale = 0.75f;

    static Engine::Ref<OptimizationManager> Instance;
    bool isFPSBelowMinValue = false;  // stored or found now: the shadows' default
    bool isSlowNow = false;           // this run measured the device slow
    std::array<float, RingLength> frameDeltaTimeArray{};
    int lastFrameIndex = 0;
    std::array<float, SampleCount> lastFPSValues{};
    int currentIndex = 0;
    bool isFPSControlDone = false;

    // The mean frame rate over the ring (entries never written count as 0; a ring with no time
    // in it reads as infinitely fast).
    float CalculateFPS() const;
    void CheckFPSValues();

    // Whether scene lights cast shadows: the player's switch when set, else not on a slow device.
    static bool ShadowsOn();
    // The world's resolution: SlowWorldScale when this run measured the device slow, else whole.
    static float WorldScale();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    Engine::Routine Begin();
    Engine::Routine SetFPSValue();
};
