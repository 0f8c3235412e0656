#pragma once
// The sound device, through SDL2_mixer: every voice the AudioSystem starts plays as a chunk on a
// free channel (the device takes the clips' mono float samples as they are; a device that asks
// for another format gets a clip converted once and kept); a stopped source halts
// its assigned clip, a released one everything it started; the listener's pause and volume are
// mirrored.
//
//   AudioDevice device;
//   device.Open(audioSystem);      // no device: one warning, and the game runs silent
//   device.Update(audioSystem);    // once per frame, after App::Frame
#include <memory>
#include <unordered_map>
#include <vector>

#include <SDL_mixer.h>

#include "Engine/Audio/Audio.h"

namespace Engine::Platform {

class AudioDevice {
public:
    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // False (one warning) when there is no device; the game then runs silent.
    bool Open(AudioSystem& audio);
    bool IsOpen() const { return open_; }
    void Update(AudioSystem& audio);

private:
    struct ClipChunk {
        std::weak_ptr<AudioClip> clip;
        std::shared_ptr<AudioClip> shared;  // when the chunk points into the clip's own samples
        std::vector<Uint8> data;            // else the chunk points into this copy
        Mix_Chunk* chunk = nullptr;
    };
    struct Channel {
        const AudioSource* source = nullptr;
        float volume = 1.0f;
        bool oneShot = true;
    };

    void Start(const AudioSystem::Voice& voice);
    void Halt(const AudioSource* source, bool oneShotsToo);
    Mix_Chunk* ChunkFor(const std::shared_ptr<AudioClip>& clip);
    int PlayOnFreeChannel(Mix_Chunk* chunk, bool loop);
    void ApplyVolume(int channel);
    void SweepChunks();

    bool open_ = false;
    int frequency_ = 0;
    Uint16 format_ = 0;
    int deviceChannels_ = 0;
    bool paused_ = false;
    float listenerVolume_ = 1.0f;
    int updates_ = 0;
    std::vector<Channel> channels_;
    std::unordered_map<const AudioClip*, ClipChunk> chunks_;
};

}  // namespace Engine::Platform
