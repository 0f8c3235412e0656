/*
 * Plays clips at once or after a wait, checking the audio switch each time; with no LevelManager
 * instance the sound counts as off.
 */
#include "Scripts/Services/AudioManager.h"

#include "Engine/Scene/SceneObject.h"
#include "Scripts/Flow/LevelManager.h"

Engine::Ref<AudioManager> AudioManager::Instance;

namespace {
bool AudioOn() { return LevelManager::Instance && LevelManager::Instance->isAudio; }
}  // namespace

void AudioManager::OnCreate() {
    if (Instance && Instance.Get() != this) {
        Engine::SceneObject::Destroy(&GetSceneObject());
        return;
    }
    GetSceneObject().MarkPersistent();
    Instance = this;
}

void AudioManager::PlayOneShot(Clip sound) {
    if (AudioOn() && audioSource && sound) audioSource->PlayOneShot(sound);
}

void AudioManager::StartPlayOneShotAfterTime(Clip sound, float waitTime) { StartRoutine(PlayOneShot(sound, waitTime)); }

// The clip is taken by value, so the suspended routine holds its own share of it.
Engine::Routine AudioManager::PlayOneShot(Clip sound, float waitTime) {
    co_await Engine::WaitSeconds{waitTime};
    // Checked after the wait, so a switch turned off meanwhile silences the sound.
    if (!AudioOn() || !audioSource) co_return;
    audioSource->clip = sound;
    if (sound) audioSource->PlayOneShot(sound);
}
