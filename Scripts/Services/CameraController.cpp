/*
 * Shakes the camera by switching the gain of a CameraNoise on and off from routines, and restores
 * the listener's sound on regained focus or a closed ad. The noise stage is looked up shortly
 * after start.
 */
#include "Scripts/Services/CameraController.h"

#include "Core/Patterns/ClaimInstance.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Scene/SceneObject.h"

using namespace Engine;

Ref<CameraController> CameraController::Instance;

void CameraController::OnCreate() { Core::Patterns::ClaimInstance(Instance, *this); }

void CameraController::OnStart() { StartRoutine(FindNoiseAfterStart()); }

Routine CameraController::FindNoiseAfterStart() {
    co_await WaitSeconds{FindNoiseDelay};
    GetVirtualCamera();
}

void CameraController::GetVirtualCamera() {
    _myNoiseProfile = GetSceneObject().GetComponentInChildren<CameraNoise>();
}

void CameraController::SetGain(float gain) {
    // A shake asked for before the delayed lookup finds the stage here; with no stage at all, the
    // gain change is skipped.
    if (!_myNoiseProfile) GetVirtualCamera();
    if (_myNoiseProfile) _myNoiseProfile->amplitudeGain = gain;
}

// Overlapping shakes are not merged: the first to finish stills the camera.
Routine CameraController::CameraShakeTiming() {
    SetGain(1.0f);
    co_await WaitSeconds{ShakeTime};
    // With shakes begun at 0 and 0.1 s, the gain drops to 0 at 0.2 s, not 0.3 s.
    SetGain(0.0f);
}

void CameraController::StartCameShakeProcessSuddenly() { StartRoutine(CameraShakeTiming()); }

Routine CameraController::StartCameraShakeProcess(float delayTime) {
    co_await WaitSeconds{delayTime};
    // Runs as a separate routine, so the caller's wait ends when the shake begins.
    StartRoutine(CameraShakeTiming());
}

void CameraController::ResumeAudio() {
    AudioListener::SetPaused(false);
    AudioListener::SetVolume(ResumeVolume);
}

// Losing focus does nothing here (the engine pauses the sound); regaining it resumes at full volume.
void CameraController::OnFocus(bool focused) {
    if (focused) ResumeAudio();
}

void CameraController::OnAdClosed() { ResumeAudio(); }
