#include "Engine/Platform/AudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "Engine/Audio/Audio.h"
#include "Engine/Log/Log.h"

namespace Engine::Platform {

namespace {

constexpr int Frequency = 44100;
constexpr int ChunkFrames = 1024;
constexpr int InitialChannels = 16;
constexpr int MaxChannels = 256;
constexpr int SweepEveryUpdates = 300;

}  // namespace

AudioDevice::~AudioDevice() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [clip, entry] : chunks_) Mix_FreeChunk(entry.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioDevice::Open(AudioSystem& audio) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("no audio device ({}); playing silently", SDL_GetError());
        return false;
    }
    // Mono float, as the clips are made: a clip then plays from its own samples, not a copy.
    // (The voices are not panned, so a stereo device would carry the same sound twice.)
    if (Mix_OpenAudio(Frequency, AUDIO_F32SYS, 1, ChunkFrames) != 0) {
        Log::Warning("no audio device ({}); playing silently", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_QuerySpec(&frequency_, &format_, &deviceChannels_);
    channels_.resize(Mix_AllocateChannels(InitialChannels));
    open_ = true;
    paused_ = audio.paused;
    listenerVolume_ = audio.volume;
    // The first drain starts the system's recording of what to hand over; nothing before it
    // was kept. The voices still run out on the engine's clock: this device plays whole chunks
    // and pulls no samples, so the system is not told it is device-driven.
    audio.DrainStarted();
    audio.DrainStopped();
    audio.DrainReleased();
    return true;
}

Mix_Chunk* AudioDevice::ChunkFor(const std::shared_ptr<AudioClip>& clip) {
    ClipChunk& entry = chunks_[clip.get()];
    const bool same = !entry.clip.owner_before(clip) && !clip.owner_before(entry.clip);
    if (entry.chunk && same) return entry.chunk;
    if (entry.chunk) {
        // A clip that died left its address to this one; the old chunk may still be playing.
        for (int ch = 0; ch < static_cast<int>(channels_.size()); ++ch)
            if (Mix_GetChunk(ch) == entry.chunk) Mix_HaltChannel(ch);
        Mix_FreeChunk(entry.chunk);
    }
    entry = {};
    entry.clip = clip;
    if (format_ == AUDIO_F32SYS && deviceChannels_ == 1 && frequency_ == clip->sampleRate) {
        // The device's own format: the chunk plays the clip's samples, kept alive while it may.
        entry.shared = clip;
        entry.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip->samples.data()),
                                        static_cast<Uint32>(clip->samples.size() * sizeof(float)));
        return entry.chunk;
    }

    // Mono float at the clip's rate into whatever the device asked for.
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, clip->sampleRate, format_, static_cast<Uint8>(deviceChannels_),
                          frequency_) < 0) {
        Log::Warning("sound \"{}\" cannot be converted for the device: {}", clip->name, SDL_GetError());
        return nullptr;
    }
    const int bytes = static_cast<int>(clip->samples.size() * sizeof(float));
    entry.data.resize(static_cast<size_t>(bytes) * std::max(1, cvt.len_mult));
    std::memcpy(entry.data.data(), clip->samples.data(), static_cast<size_t>(bytes));
    cvt.buf = entry.data.data();
    cvt.len = bytes;
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        Log::Warning("sound \"{}\" cannot be converted for the device: {}", clip->name, SDL_GetError());
        return nullptr;
    }
    entry.data.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : bytes));
    entry.data.shrink_to_fit();  // the conversion needed room to spare
    entry.chunk = Mix_QuickLoad_RAW(entry.data.data(), static_cast<Uint32>(entry.data.size()));
    return entry.chunk;
}

int AudioDevice::PlayOnFreeChannel(Mix_Chunk* chunk, bool loop) {
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 && static_cast<int>(channels_.size()) < MaxChannels) {
        channels_.resize(Mix_AllocateChannels(static_cast<int>(channels_.size()) * 2));
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    return channel;
}

void AudioDevice::ApplyVolume(int channel) {
    const float v = std::clamp(channels_[channel].volume * listenerVolume_, 0.0f, 1.0f);
    Mix_Volume(channel, static_cast<int>(v * MIX_MAX_VOLUME + 0.5f));
}

void AudioDevice::Start(const AudioSystem::Voice& voice) {
    if (!voice.clip || voice.clip->samples.empty()) return;
    Mix_Chunk* chunk = ChunkFor(voice.clip);
    if (!chunk) return;
    const int channel = PlayOnFreeChannel(chunk, voice.loop);
    if (channel < 0) return;  // every channel busy: this one is dropped
    channels_[channel] = {voice.source, voice.volume, voice.oneShot};
    ApplyVolume(channel);
    if (paused_) Mix_Pause(channel);  // new sounds wait while the listener is paused
}

void AudioDevice::Halt(const AudioSource* source, bool oneShotsToo) {
    for (int ch = 0; ch < static_cast<int>(channels_.size()); ++ch) {
        Channel& c = channels_[ch];
        if (c.source != source || (c.oneShot && !oneShotsToo) || !Mix_Playing(ch)) continue;
        Mix_HaltChannel(ch);
        c.source = nullptr;
    }
}

void AudioDevice::Update(AudioSystem& audio) {
    if (!open_) return;
    // In the order the system hands them over: started, stopped, released.
    const std::vector<AudioSystem::Voice> started = audio.DrainStarted();
    for (const AudioSystem::Voice& voice : started) Start(voice);
    for (const AudioSource* source : audio.DrainStopped()) Halt(source, false);
    for (const AudioSource* source : audio.DrainReleased()) Halt(source, true);
    if (audio.volume != listenerVolume_) {
        listenerVolume_ = audio.volume;
        for (int ch = 0; ch < static_cast<int>(channels_.size()); ++ch) ApplyVolume(ch);
    }
    if (audio.paused != paused_) {
        paused_ = audio.paused;
        if (paused_) Mix_Pause(-1);
        else Mix_Resume(-1);
    }
    if (++updates_ % SweepEveryUpdates == 0) SweepChunks();
}

// Frees the chunks of clips that are gone once nothing plays them any more.
void AudioDevice::SweepChunks() {
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        ClipChunk& entry = it->second;
        bool playing = false;
        for (int ch = 0; ch < static_cast<int>(channels_.size()) && !playing; ++ch)
            playing = Mix_Playing(ch) && Mix_GetChunk(ch) == entry.chunk;
        const bool gone = entry.shared ? entry.shared.use_count() == 1 : entry.clip.expired();
        if (gone && !playing) {
            if (entry.chunk) Mix_FreeChunk(entry.chunk);
            it = chunks_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Engine::Platform
