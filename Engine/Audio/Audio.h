#pragma once
// Audio as the game sees it: clips made in code (or read from small WAV files made here), an
// audio source component with overlapping one-shots, and the global listener switches.
//
//   auto click = AudioClip::Tone("click", 880, 0.06f);
//   source->PlayOneShot(click);            // overlaps whatever plays already
//   AudioListener::SetPaused(true);        // everything pauses; new sounds wait
//
// Sounds are voices of the AudioSystem. A device layer either pulls mixed samples (MixInto, after
// SetDeviceDriven(true)) or plays the started voices itself (DrainStarted / DrainStopped /
// DrainReleased); otherwise, and headless, voices run out on the real-time clock. Tests read
// what was played from PlayLog(). Everything here runs on the main thread: a pulling device
// mixes there and queues the samples.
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
    // 16-bit PCM WAV, mono or stereo (mixed down to mono); nullptr (and one logged warning) when
    // the file is missing or broken. Wav.h writes them.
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
        double fraction = 0.0;  // how far between `position` and the next sample
    };

    void Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop,
              const AudioSource* source, bool oneShot);
    // Stops the source's assigned-clip voice (its one-shots go on).
    void StopSource(const AudioSource* source);
    // Stops every voice of a source that is going away, one-shots included.
    void ReleaseSource(const AudioSource* source);
    bool IsSourcePlaying(const AudioSource* source) const;
    // Mixes `frames` mono samples at `sampleRate` into out (added), advancing the voices
    // (tests, and devices that pull samples).
    void MixInto(float* out, int frames, int sampleRate);
    // For a device layer that plays one-shots itself (SDL2_mixer): the voices started, the
    // sources whose assigned-clip voice stopped and the sources released (halt all they started)
    // since the last call; drain in that order. Recording begins with the first drain (a device
    // drains once when it opens, then after every frame), so a run without such a device keeps
    // nothing. The device mirrors `paused` and `volume`.
    std::vector<Voice> DrainStarted();
    std::vector<const AudioSource*> DrainStopped();
    std::vector<const AudioSource*> DrainReleased();
    // Unless a device pulls samples, voices advance with real time and finished ones go.
    void OnEndFrame() override;
    // A window out of focus (a phone game sent to the background) is silent; back in focus its
    // sounds go on where they were.
    void OnFocus(bool focused) override { AudioListener::SetPaused(!focused); }
    void SetDeviceDriven(bool driven) { deviceDriven_ = driven; }

    bool paused = false;
    float volume = 1.0f;
    // The latest sounds started, oldest first: at least MaxPlayLog of them and never more than
    // twice that, so a long session does not grow.
    static constexpr size_t MaxPlayLog = 512;
    const std::vector<PlayedSound>& PlayLog() const { return playLog_; }
    size_t VoiceCount() const { return voices_.size(); }

private:
    std::vector<Voice> voices_;
    std::vector<Voice> started_;
    std::vector<const AudioSource*> stopped_;
    std::vector<const AudioSource*> released_;
    std::vector<PlayedSound> playLog_;
    bool deviceDriven_ = false;
    bool draining_ = false;
};

}  // namespace Engine
