/*
 * Turns a component's play and stop calls into voices of the AudioSystem, passing itself as the
 * key by which its voices are found again.
 */
#include "Engine/Audio/Audio.h"

namespace Engine {

namespace {

AudioSystem& Voices() { return App::Current().GetSystem<AudioSystem>(); }

}  // namespace

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& sound, float volumeScale) {
    Voices().Play(sound, volume * volumeScale, false, this, true);
}

void AudioSource::Play() {
    AudioSystem& voices = Voices();
    // Stopping first keeps at most one assigned-clip voice per source; one-shots are untouched.
    voices.StopSource(this);
    voices.Play(clip, volume, loop, this, false);
}

void AudioSource::Stop() { Voices().StopSource(this); }

bool AudioSource::IsPlaying() const { return Voices().IsSourcePlaying(this); }

void AudioSource::OnDestroy() {
    if (auto* voices = App::Current().FindSystem<AudioSystem>()) voices->ReleaseSource(this);
}

}  // namespace Engine
