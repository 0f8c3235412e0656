#pragma once
// The sound device, through SDL2's audio: every voice the AudioSystem starts is played from its
// clip's own samples (mono float, resampled to the device's rate as it goes) by the device's
// callback, which mixes what plays; a stopped source halts its assigned clip, a released one
// everything it started; the listener's pause (new sounds wait) and volume are mirrored.
//
//   AudioDevice device;
//   device.Open(audioSystem);      // no device: one warning, and the game runs silent
//   device.Update(audioSystem);    // once per frame, after App::Frame
#include <SDL.h>

#include <memory>
#include <vector>

#include "Engine/Audio/Audio.h"

namespace Engine::Platform {

class AudioDevice {
public:
    // Voices sounding at once; one more started is dropped.
    static constexpr size_t MaxVoices = 256;

    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // False (one warning) when there is no device; the game then runs silent.
    bool Open(AudioSystem& audio);
    bool IsOpen() const { return device_ != 0; }
    void Update(AudioSystem& audio);

private:
    struct Playing {
        std::shared_ptr<AudioClip> clip;  // let go on the game's thread, never in the callback
        double position = 0.0;            // in clip samples
        double step = 1.0;                // clip samples a device sample
        float volume = 1.0f;
        bool loop = false;
        const AudioSource* source = nullptr;
        bool oneShot = true;
        bool done = false;
    };

    static void Fill(void* self, Uint8* stream, int bytes);
    void Mix(float* out, int frames);  // on the device's thread, the device locked
    void Start(const AudioSystem::Voice& voice);
    void Halt(const AudioSource* source, bool oneShotsToo);

    SDL_AudioDeviceID device_ = 0;
    int frequency_ = 0;
    // Shared with the callback: changed only with the device locked.
    std::vector<Playing> playing_;
    std::vector<Playing> finished_;  // let go after the lock
    bool paused_ = false;
    float listenerVolume_ = 1.0f;
};

}  // namespace Engine::Platform
