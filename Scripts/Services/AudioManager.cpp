/*
 * Drops a request without an error unless the audio switch is on and both the source and the clip
 * are present. The static calls forward to the live instance.
 */
#include "Scripts/Services/AudioManager.h"

#include "Core/Patterns/ClaimInstance.h"
#include "Scripts/Flow/LevelManager.h"

Engine::Ref<AudioManager> AudioManager::Instance;

namespace {
bool AudioOn() { return LevelManager::Instance && LevelManager::Instance->isAudio; }
}  // namespace

void AudioManager::OnCreate() { Core::Patterns::ClaimInstance(Instance, *this, Core::Patterns::Keep::AcrossScenes); }

void AudioManager::PlayOneShot(Clip sound) {
    if (AudioOn() && audioSource && sound) audioSource->PlayOneShot(sound);
}

void AudioManager::Play(Clip sound) {
    if (Instance) Instance->PlayOneShot(std::move(sound));
}

// The member is read only after the instance check, so callers can name a clip while no manager
// exists.
void AudioManager::Play(Clip AudioManager::*which) {
    if (Instance) Instance->PlayOneShot(Instance.Get()->*which);
}

void AudioManager::StartPlayOneShotAfterTime(Clip sound, float waitTime) { StartRoutine(PlayOneShot(sound, waitTime)); }

Engine::Routine AudioManager::PlayOneShot(Clip sound, float waitTime) {
    co_await Engine::WaitSeconds{waitTime};
    // Tested after the wait, so switching audio off during the delay silences the sound.
    if (!AudioOn() || !audioSource) co_return;
    audioSource->clip = sound;
    if (sound) audioSource->PlayOneShot(sound);
}
