#pragma once
// On the level camera: brings the game's sound back when the app regains focus (unpaused, at
// full volume; the player's sound switch still silences each sound), and offers a short camera
// shake through the camera's noise stage (CameraNoise). One live instance per scene; a second
// one removes its object. Nothing in the game starts a shake yet.
//
//   CameraController::Instance->StartCameShakeProcessSuddenly();            // 0.2 s of shake now
//   StartRoutine(CameraController::Instance->StartCameraShakeProcess(0.5f)); // half a second later
#include "Engine/Routine/Routine.h"
#include "Engine/Scene/Component.h"
#include "Scripts/Services/CameraNoise.h"

class CameraController : public Engine::Component {
public:
    static constexpr float FindNoiseDelay = 0.2f;
    static constexpr float ShakeTime = 0.2f;
    static constexpr float ResumeVolume = 1.0f;

    static Engine::Ref<CameraController> Instance;
    Engine::Ref<CameraNoise> _myNoiseProfile;

    // The noise stage of the active camera rig: on this object, else below it.
    void GetVirtualCamera();
    Engine::Routine CameraShakeTiming();
    void StartCameShakeProcessSuddenly();
    // A routine its caller hosts: waits `delayTime` of scaled time, then shakes.
    Engine::Routine StartCameraShakeProcess(float delayTime);
    void OnAdClosed();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFocus(bool focused) override;

private:
    Engine::Routine FindNoiseAfterStart();
    void SetGain(float gain);
    void ResumeAudio();
};
