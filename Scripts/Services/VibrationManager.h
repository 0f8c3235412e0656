#pragma once
// The one entry point for haptic feedback. This game drives no haptics service: every call
// returns without effect, whatever the vibration setting says. It only counts the requests,
// so tests can see that a moment asked for one.
//
//   VibrationManager::Pulse(HapticTypes::MediumImpact);   // nothing while there is no live instance
#include "Engine/Routine/Routine.h"
#include "Engine/Scene/Component.h"
#include "Scripts/Services/HapticTypes.h"

class VibrationManager : public Engine::Component {
public:
    static Engine::Ref<VibrationManager> Instance;
    float intensity = 0.0f;
    float sharpness = 0.0f;

    void MakeSingleton();
    void HapticPlay(HapticTypes kind);
    // HapticPlay on the live instance, if there is one.
    static void Pulse(HapticTypes kind) {
        if (Instance) Instance->HapticPlay(kind);
    }
    void Light() {}
    void Medium() {}
    Engine::Routine Medium(float time);

    // Requests seen so far (nothing is played).
    int requestCount = 0;
    int heavyRequestCount = 0;

protected:
    void OnCreate() override;
};
