#include "Engine/Platform/AudioDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Engine/Log/Log.h"

namespace Engine::Platform {

namespace {

constexpr int Frequency = 44100;
constexpr Uint16 DeviceFrames = 1024;  // about 23 ms a callback

}  // namespace

AudioDevice::~AudioDevice() {
    if (!device_) return;
    SDL_CloseAudioDevice(device_);  // waits for the callback to return
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioDevice::Open(AudioSystem& audio) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("no audio device ({}); playing silently", SDL_GetError());
        return false;
    }
    // Mono float, as the clips are made (the voices are not panned); SDL converts for a device
    // that wants another format.
    SDL_AudioSpec want{};
    want.freq = Frequency;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = DeviceFrames;
    want.callback = &AudioDevice::Fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        Log::Warning("no audio device ({}); playing silently", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    frequency_ = have.freq;
    playing_.reserve(MaxVoices);  // starting or ending a sound never takes memory from the heap
    finished_.reserve(MaxVoices);
    paused_ = audio.paused;
    listenerVolume_ = audio.volume;
    // The first drain starts the system's recording of what to hand over; nothing before it
    // was kept. The voices still run out on the engine's clock: this device plays them from
    // its own list and pulls no samples, so the system is not told it is device-driven.
    audio.DrainStarted();
    audio.DrainStopped();
    audio.DrainReleased();
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioDevice::Fill(void* self, Uint8* stream, int bytes) {
    auto* out = reinterpret_cast<float*>(stream);
    const int frames = bytes / static_cast<int>(sizeof(float));
    std::fill_n(out, frames, 0.0f);
    static_cast<AudioDevice*>(self)->Mix(out, frames);
}

// Each voice read between its clip's samples (the last one of a looping clip leads back to its
// first); while the listener is paused nothing advances.
void AudioDevice::Mix(float* out, int frames) {
    if (paused_) return;
    for (Playing& p : playing_) {
        if (p.done) continue;
        const std::vector<float>& s = p.clip->samples;
        const size_t length = s.size();
        const float gain = std::clamp(p.volume * listenerVolume_, 0.0f, 1.0f);
        for (int f = 0; f < frames; ++f) {
            if (p.position >= static_cast<double>(length)) {
                if (!p.loop || length == 0) {
                    p.done = true;
                    break;
                }
                p.position = std::fmod(p.position, static_cast<double>(length));
            }
            const size_t at = static_cast<size_t>(p.position);
            const size_t next = at + 1 < length ? at + 1 : (p.loop ? 0 : at);
            const float t = static_cast<float>(p.position - static_cast<double>(at));
            out[f] += gain * (s[at] + (s[next] - s[at]) * t);
            p.position += p.step;
        }
    }
}

void AudioDevice::Start(const AudioSystem::Voice& voice) {
    if (!voice.clip || voice.clip->samples.empty() || voice.clip->sampleRate <= 0) return;
    if (playing_.size() >= MaxVoices) return;  // every voice busy: this one is dropped
    Playing p;
    p.clip = voice.clip;
    p.step = static_cast<double>(voice.clip->sampleRate) / frequency_;
    p.volume = voice.volume;
    p.loop = voice.loop;
    p.source = voice.source;
    p.oneShot = voice.oneShot;
    playing_.push_back(std::move(p));
}

void AudioDevice::Halt(const AudioSource* source, bool oneShotsToo) {
    for (Playing& p : playing_)
        if (p.source == source && (!p.oneShot || oneShotsToo)) p.done = true;
}

void AudioDevice::Update(AudioSystem& audio) {
    if (!device_) return;
    // In the order the system hands them over: started, stopped, released.
    const std::vector<AudioSystem::Voice> started = audio.DrainStarted();
    const std::vector<const AudioSource*> stopped = audio.DrainStopped();
    const std::vector<const AudioSource*> released = audio.DrainReleased();
    SDL_LockAudioDevice(device_);
    for (const AudioSystem::Voice& voice : started) Start(voice);
    for (const AudioSource* source : stopped) Halt(source, false);
    for (const AudioSource* source : released) Halt(source, true);
    listenerVolume_ = audio.volume;
    paused_ = audio.paused;
    // What has played out is let go here, on the game's thread (a clip may be freed with it),
    // once the callback can no longer see it.
    auto finished = std::remove_if(playing_.begin(), playing_.end(), [](const Playing& p) { return p.done; });
    finished_.assign(std::make_move_iterator(finished), std::make_move_iterator(playing_.end()));
    playing_.erase(finished, playing_.end());
    SDL_UnlockAudioDevice(device_);
    finished_.clear();
}

}  // namespace Engine::Platform
