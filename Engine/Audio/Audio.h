#pragma once
// Audio as the game sees it: clips made in code (or read from small WAV files made here), an
// audio source component with overlapping one-shots, and the global listener switches.
//
//   auto click = AudioClip::Tone("click", 880, 0.06f);
//   source->PlayOneShot(click);            // overlaps whatever plays already
//   AudioListener::SetPaused(true);        // everything pauses; new sounds wait
//
// Sounds are voices of the AudioSystem. The platform pulls mixed samples from it (MixInto) and
// hands them to the device; headless, voices simply run out on the real-time clock, and
// tests read what was played from PlayLog().
#include <memory>
#include <string>
#include <vector>

#include "Engine/Scene/App.h"
#include "Engine/Scene/Component.h"

namespace Engine {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;  // mono, -1..1

    float Length() const { return sampleRate ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
    // A short tone with a soft attack and exponential decay.
    static std::shared_ptr<AudioClip> Tone(std::string name, float frequency, float seconds,
                                           float volume = 0.5f);
    // Mono 16-bit PCM WAV; nullptr (and a logged warning) when the file is missing or broken.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path);
};

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;  // the assigned clip
    float volume = 1.0f;
    bool loop = false;

    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    void Play();  // the assigned clip, replacing this source's previous Play
    void Stop();  // the assigned clip's voice
    bool IsPlaying() const;

protected:
    void OnDestroy() override;
};

namespace AudioListener {
void SetPaused(bool paused);
bool Paused();
void SetVolume(float volume);
float Volume();
}  // namespace AudioListener

struct PlayedSound {
    std::string clip;
    double realTime = 0.0;
    float volume = 1.0f;
};

class AudioSystem : public FrameSystem {
public:
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        size_t position = 0;
        float volume = 1.0f;
        bool loop = false;
        const AudioSource* source = nullptr;  // for Stop / IsPlaying of the assigned clip
        bool oneShot = true;
    };

    void Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop,
              const AudioSource* source, bool oneShot);
    void StopSource(const AudioSource* source);
    bool IsSourcePlaying(const AudioSource* source) const;
    // Mixes `frames` mono samples at `sampleRate` into out (added), advancing the voices
    // (tests, and devices that pull samples).
    void MixInto(float* out, int frames, int sampleRate);
    // For a device layer that plays one-shots itself (SDL2_mixer): the voices started and the
    // sources stopped since the last call. The device mirrors `paused` and `volume`.
    std::vector<Voice> DrainStarted();
    std::vector<const AudioSource*> DrainStopped();
    // Headless: voices advance with real time (a window's device pulls instead).
    void OnEndFrame() override;
    void SetDeviceDriven(bool driven) { deviceDriven_ = driven; }

    bool paused = false;
    float volume = 1.0f;
    const std::vector<PlayedSound>& PlayLog() const { return playLog_; }
    size_t VoiceCount() const { return voices_.size(); }

private:
    std::vector<Voice> voices_;
    std::vector<Voice> started_;
    std::vector<const AudioSource*> stopped_;
    std::vector<PlayedSound> playLog_;
    bool deviceDriven_ = false;
};

}  // namespace Engine
