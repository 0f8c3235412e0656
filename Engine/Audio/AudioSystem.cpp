/*
 * Keeps the list of sounding voices and moves them through their clips. Play adds a voice; after
 * that either MixInto advances it by the samples a device pulls, or OnEndFrame does so by real
 * time, and both drop the voices that have ended. Once a device has drained for the first time,
 * starts, stops and releases are also queued for it to collect.
 */
#include <algorithm>
#include <cmath>
#include <utility>

#include "Engine/Audio/Audio.h"
#include "Engine/Time/Time.h"

namespace Engine {

namespace {

// An empty clip is finished at once, since position 0 already equals its size.
bool Finished(const AudioSystem::Voice& v) { return !v.loop && v.position >= v.clip->samples.size(); }

// Moves a voice on by a number of clip samples, wrapping a looping one.
void Advance(AudioSystem::Voice& v, double samples) {
    // Whole samples go to position and the rest stays in fraction. A 22050 Hz clip mixed at 44100
    // Hz steps by 0.5, so every second output frame reaches a new sample.
    v.fraction += samples;
    const double whole = std::floor(v.fraction);
    v.fraction -= whole;
    v.position += static_cast<size_t>(whole);
    const size_t length = v.clip->samples.size();
    if (v.loop && length > 0) v.position %= length;
}

// The clip's sample under the voice, read between neighbours.
float SampleAt(const AudioSystem::Voice& v) {
    const auto& s = v.clip->samples;
    // At the last sample a looping voice blends towards the first one, and any other voice holds
    // its value. Position must be inside the clip, which MixInto checks before calling.
    const size_t next = v.position + 1 < s.size() ? v.position + 1 : (v.loop ? 0 : v.position);
    return static_cast<float>(s[v.position] + (s[next] - s[v.position]) * v.fraction);
}

}  // namespace

void AudioSystem::Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop, const AudioSource* source,
                       bool oneShot) {
    if (!clip) return;
    Voice voice;
    voice.clip = clip;
    voice.volume = volume;
    // A looping voice never counts as finished, so an empty clip that looped would stay in the
    // list until its source was stopped or released.
    voice.loop = loop && !clip->samples.empty();
    voice.source = source;
    voice.oneShot = oneShot;
    voices_.push_back(voice);
    if (draining_) started_.push_back(voice);
    // At 1024 entries the oldest 512 go in one step, so the cost of shifting the log is paid
    // rarely.
    if (playLog_.size() >= 2 * MaxPlayLog)
        playLog_.erase(playLog_.begin(), playLog_.begin() + static_cast<std::ptrdiff_t>(playLog_.size() - MaxPlayLog));
    playLog_.push_back({clip->name, Time::RealNow(), volume});
}

void AudioSystem::StopSource(const AudioSource* source) {
    const auto removed = std::erase_if(voices_, [&](const Voice& v) { return v.source == source && !v.oneShot; });
    if (removed && draining_) stopped_.push_back(source);
}

void AudioSystem::ReleaseSource(const AudioSource* source) {
    std::erase_if(voices_, [&](const Voice& v) { return v.source == source; });
    // Queued even if no voice was removed, unlike StopSource.
    if (draining_) released_.push_back(source);
}

bool AudioSystem::IsSourcePlaying(const AudioSource* source) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.source == source && !v.oneShot; });
}

void AudioSystem::MixInto(float* out, int frames, int sampleRate) {
    // Returns before touching out or the voices, so paused sounds resume where they were.
    if (paused || frames <= 0 || sampleRate <= 0) return;
    for (Voice& v : voices_) {
        const double step = static_cast<double>(v.clip->sampleRate) / sampleRate;
        const float gain = v.volume * volume;
        for (int f = 0; f < frames && !Finished(v) && !v.clip->samples.empty(); ++f) {
            out[f] += gain * SampleAt(v);
            Advance(v, step);
        }
    }
    std::erase_if(voices_, Finished);
}

std::vector<AudioSystem::Voice> AudioSystem::DrainStarted() {
    draining_ = true;
    return std::exchange(started_, {});
}

std::vector<const AudioSource*> AudioSystem::DrainStopped() {
    draining_ = true;
    return std::exchange(stopped_, {});
}

std::vector<const AudioSource*> AudioSystem::DrainReleased() {
    draining_ = true;
    return std::exchange(released_, {});
}

void AudioSystem::OnEndFrame() {
    // With a pulling device MixInto already advances the voices; doing it here too would move them
    // twice.
    if (deviceDriven_ || paused) return;
    const double seconds = Time::RealDelta();
    for (Voice& v : voices_) Advance(v, seconds * v.clip->sampleRate);
    std::erase_if(voices_, Finished);
}

}  // namespace Engine
