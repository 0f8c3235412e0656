#pragma once
// Sounds made in code: a few building blocks that the game's click, merge, unlock, coin, win and
// fail sounds are put together from. Every clip is mono at Synth::SampleRate, deterministic, and
// shaped by the same soft attack and exponential decay, so nothing starts or ends with a click.
//
//   auto click = Synth::Noise("click", 0.03f, 0.4f, 0.6f);
//   Synth::MixInto(*click, *AudioClip::Tone("", 1800, 0.03f, 0.3f), 0.0f);
//   auto win = Synth::Partials("win", 523.25f, {{1, 1}, {2, 0.4f}, {3, 0.15f, 2}}, 0.6f);
//   Synth::MixInto(*win, *Synth::Sweep("", 660, 990, 0.2f), 0.12f);
//   auto music = Synth::Loop("music", 8.0f, {{0.0f, Synth::Pitch(-9), 0.4f}}, {{1, 1}, {4, 0.2f, 3}});
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Audio/Audio.h"

namespace Engine::Synth {

constexpr int SampleRate = 44100;
constexpr float DefaultAttack = 0.005f;  // seconds of fade-in

enum class Wave { Sine, Triangle, Square, Saw };

// The level of a sound `seconds` long at time t: a short linear rise, then an exponential fall
// to about -60 dB at the end (faster by `decayScale`).
float Envelope(float t, float seconds, float attack = DefaultAttack, float decayScale = 1.0f);
// One period of a wave at phase 0..1, in -1..1.
float Oscillator(Wave wave, float phase);

// One overtone of a sound: frequency ratio to the base, gain, and how much faster it fades.
struct Partial {
    float ratio = 1.0f;
    float gain = 1.0f;
    float decayScale = 1.0f;
};
// A mix of sine partials over a base frequency (a bell, a chime, a plucked note).
std::shared_ptr<AudioClip> Partials(std::string name, float baseFrequency, const std::vector<Partial>& partials,
                                    float seconds, float volume = 0.5f);
// A pitch that glides from one frequency to another (evenly in pitch), a chirp up or a fall.
std::shared_ptr<AudioClip> Sweep(std::string name, float fromFrequency, float toFrequency, float seconds,
                                 float volume = 0.5f, Wave wave = Wave::Sine);
// A burst of noise; brightness 0..1 sets how much of the high end passes its low-pass filter.
std::shared_ptr<AudioClip> Noise(std::string name, float seconds, float volume = 0.5f, float brightness = 0.5f,
                                 uint32_t seed = 1);
std::shared_ptr<AudioClip> Silence(std::string name, float seconds);

// Adds `sound` into `target` from `atSeconds` on, lengthening the target as needed (sample
// rates must match).
void MixInto(AudioClip& target, const AudioClip& sound, float atSeconds, float gain = 1.0f);
// Adds `sound` into a loop of fixed length from `atSeconds` on; what runs past the end wraps to
// the start, so the loop plays round without a seam.
void MixIntoLoop(AudioClip& loop, const AudioClip& sound, float atSeconds, float gain = 1.0f);

// One note of a loop: when it starts (seconds into the loop), its pitch and how long it rings.
struct Note {
    float at = 0.0f;
    float frequency = 440.0f;
    float seconds = 0.3f;
    float gain = 1.0f;
};
// A loop `seconds` long of notes, each sounded with the partials given (a mallet, a soft bass).
std::shared_ptr<AudioClip> Loop(std::string name, float seconds, const std::vector<Note>& notes,
                                const std::vector<Partial>& partials, float volume = 0.5f);
// The frequency of a note `semitones` away from A4 (440 Hz).
float Pitch(int semitones);

// Scales the clip so that its loudest sample is `peak`.
void Normalize(AudioClip& clip, float peak = 0.9f);

}  // namespace Engine::Synth
