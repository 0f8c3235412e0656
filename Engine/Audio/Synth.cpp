/*
 * Generates sound clips sample by sample from decaying sines, gliding waves and filtered noise,
 * and mixes clips into one another. Each generator starts from the zeroed buffer that Blank makes,
 * whose length decides how many samples are filled. Loop renders every note through Partials,
 * wraps it into the loop with MixIntoLoop and sets the final level once, after all notes are
 * summed. Mixing adds without clamping, so overlapping sounds can exceed the range -1..1 until
 * Normalize scales them.
 */
#include "Engine/Audio/Synth.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace Engine::Synth {

namespace {

constexpr float TwoPi = 6.28318530717958647692f;
// e^-6.9 is about 1/1000: -60 dB at the end of the sound.
constexpr float DecayToEnd = 6.9f;

std::shared_ptr<AudioClip> Blank(std::string name, float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = SampleRate;
    // A negative length becomes an empty clip instead of a negative float cast to an unsigned
    // size; 0.5 s gives 22050 samples.
    clip->samples.assign(static_cast<size_t>(std::max(0.0f, seconds) * SampleRate), 0.0f);
    return clip;
}

float TimeOf(size_t i) { return static_cast<float>(i) / SampleRate; }

}  // namespace

float Envelope(float t, float seconds, float attack, float decayScale) {
    if (t < 0.0f || t >= seconds || seconds <= 0.0f) return 0.0f;
    // A zero attack starts at full level and avoids dividing by zero.
    const float rise = attack > 0.0f ? std::min(1.0f, t / attack) : 1.0f;
    return rise * std::exp(-DecayToEnd * decayScale * t / seconds);
}

float Oscillator(Wave wave, float phase) {
    // Taking off the floor also wraps negative phases: -0.25 becomes 0.75.
    phase -= std::floor(phase);
    switch (wave) {
        case Wave::Sine: return std::sin(TwoPi * phase);
        // Starts at the trough: phase 0 gives -1, 0.25 gives 0 and 0.5 gives 1.
        case Wave::Triangle: return 1.0f - 4.0f * std::abs(phase - 0.5f);
        case Wave::Square: return phase < 0.5f ? 1.0f : -1.0f;
        case Wave::Saw: return 2.0f * phase - 1.0f;
    }
    return 0.0f;
}

std::shared_ptr<AudioClip> Partials(std::string name, float baseFrequency, const std::vector<Partial>& partials,
                                    float seconds, float volume) {
    auto clip = Blank(std::move(name), seconds);
    float totalGain = 0.0f;
    for (const Partial& p : partials) totalGain += std::abs(p.gain);
    // The gains divide by this total below; without any gain the clip stays silent at its full
    // length.
    if (totalGain <= 0.0f || clip->samples.empty()) return clip;
    // Each partial is added in one pass with its sine turned and its decay shrunk by a constant
    // factor per sample (in doubles, so a second of sound drifts by far less than one step of a
    // 16-bit sample): the same curve as Envelope() times sin(), at a fraction of the cost, which
    // matters when the music is made while the first frame waits.
    const size_t count = clip->samples.size();
    // 0.005 s is 220.5 samples, so the rise covers samples 0 to 220 and later ones skip the
    // division.
    const size_t attackEnd = std::min(count, static_cast<size_t>(std::ceil(DefaultAttack * SampleRate)));
    for (const Partial& p : partials) {
        const double step = 2.0 * 3.14159265358979323846 * baseFrequency * p.ratio / SampleRate;
        const double turnCos = std::cos(step), turnSin = std::sin(step);
        const double shrink = std::exp(-static_cast<double>(DecayToEnd) * p.decayScale / (seconds * SampleRate));
        // Sharing the volume out by gain bounds the sum: gains 1, 0.4 and 0.15 at volume 0.5 give
        // the first partial 0.5 / 1.55, about 0.32.
        const double gain = static_cast<double>(p.gain) * volume / totalGain;
        double sine = 0.0, cosine = 1.0, decay = gain;
        for (size_t i = 0; i < count; ++i) {
            const double rise = i < attackEnd ? std::min(1.0, static_cast<double>(TimeOf(i)) / DefaultAttack) : 1.0;
            clip->samples[i] += static_cast<float>(decay * rise * sine);
            // Angle addition turns the pair by one step; the new sine is held back because the
            // cosine still needs the old one.
            const double nextSine = sine * turnCos + cosine * turnSin;
            cosine = cosine * turnCos - sine * turnSin;
            sine = nextSine;
            decay *= shrink;
        }
    }
    return clip;
}

std::shared_ptr<AudioClip> Sweep(std::string name, float fromFrequency, float toFrequency, float seconds,
                                 float volume, Wave wave) {
    auto clip = Blank(std::move(name), seconds);
    // The floor of 1 Hz keeps the ratio finite and positive for pow().
    const float from = std::max(fromFrequency, 1.0f);
    const float ratio = std::max(toFrequency, 1.0f) / from;
    float phase = 0.0f;
    for (size_t i = 0; i < clip->samples.size(); ++i) {
        const float t = TimeOf(i);
        clip->samples[i] = volume * Envelope(t, seconds) * Oscillator(wave, phase);
        // Adding up phase keeps the wave continuous while the frequency moves; halfway from 660 to
        // 990 Hz it is 660 * sqrt(1.5), about 808 Hz.
        phase += from * std::pow(ratio, t / seconds) / SampleRate;
        phase -= std::floor(phase);
    }
    return clip;
}

std::shared_ptr<AudioClip> Noise(std::string name, float seconds, float volume, float brightness, uint32_t seed) {
    auto clip = Blank(std::move(name), seconds);
    // Xorshift never leaves zero, so seed 0 plays the same noise as seed 1.
    uint32_t state = seed ? seed : 1;
    const float smoothing = std::clamp(brightness, 0.01f, 1.0f);
    float filtered = 0.0f;
    for (size_t i = 0; i < clip->samples.size(); ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The top 24 bits fit a float exactly and map to -1 up to just below 1.
        const float white = static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
        // One-pole low-pass: at 1 the noise passes unchanged, while smaller values follow it more
        // slowly.
        filtered += smoothing * (white - filtered);
        clip->samples[i] = volume * Envelope(TimeOf(i), seconds, 0.001f) * filtered;
    }
    return clip;
}

std::shared_ptr<AudioClip> Silence(std::string name, float seconds) { return Blank(std::move(name), seconds); }

void MixIntoLoop(AudioClip& loop, const AudioClip& sound, float atSeconds, float gain) {
    const size_t length = loop.samples.size();
    if (length == 0) return;
    const size_t start = static_cast<size_t>(std::max(0.0f, atSeconds) * loop.sampleRate);
    // In a loop of 100 samples, a sound of 20 starting at 90 fills 90 to 99, then 0 to 9.
    for (size_t i = 0; i < sound.samples.size(); ++i) loop.samples[(start + i) % length] += gain * sound.samples[i];
}

float Pitch(int semitones) { return 440.0f * std::pow(2.0f, static_cast<float>(semitones) / 12.0f); }

std::shared_ptr<AudioClip> Loop(std::string name, float seconds, const std::vector<Note>& notes,
                                const std::vector<Partial>& partials, float volume) {
    auto loop = Blank(std::move(name), seconds);
    // Notes are rendered at volume 1 because Normalize sets the level afterwards; only their gains
    // relative to each other matter.
    for (const Note& n : notes) MixIntoLoop(*loop, *Partials({}, n.frequency, partials, n.seconds, 1.0f), n.at, n.gain);
    Normalize(*loop, volume);
    return loop;
}

void MixInto(AudioClip& target, const AudioClip& sound, float atSeconds, float gain) {
    assert(target.sampleRate == sound.sampleRate);
    const auto offset = static_cast<size_t>(std::max(0.0f, atSeconds) * target.sampleRate);
    // Grows before the writes below, filling any gap with silence: a 0.2 s sound at 0.12 s
    // stretches a 0.1 s target to 0.32 s.
    if (target.samples.size() < offset + sound.samples.size()) target.samples.resize(offset + sound.samples.size(), 0.0f);
    for (size_t i = 0; i < sound.samples.size(); ++i) target.samples[offset + i] += gain * sound.samples[i];
}

void Normalize(AudioClip& clip, float peak) {
    float loudest = 0.0f;
    for (float s : clip.samples) loudest = std::max(loudest, std::abs(s));
    // A silent or empty clip has no peak to divide by and stays as it is.
    if (loudest <= 0.0f) return;
    for (float& s : clip.samples) s *= peak / loudest;
}

}  // namespace Engine::Synth
