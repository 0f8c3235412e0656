/*
 * Tests the generated sounds by measuring their samples: length, peak, quiet ends, repeatable
 * noise, and how notes are mixed into a longer clip or wrapped round a loop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Engine/Audio/Synth.h"

using namespace Engine;

namespace {

// Takes absolute values so that negative swings count too; a clip without samples gives 0.
float Peak(const AudioClip& c) {
    float peak = 0.0f;
    for (float s : c.samples) peak = std::max(peak, std::abs(s));
    return peak;
}

TEST(SynthTest, EverySoundHasItsLengthStaysWithinItsVolumeAndStartsAndEndsQuietly) {
    const std::pair<const char*, std::shared_ptr<AudioClip>> sounds[] = {
        {"tone", AudioClip::Tone("tone", 880, 0.06f, 0.5f)},
        {"partials", Synth::Partials("bell", 523.25f, {{1, 1}, {2, 0.5f, 2}, {3, 0.25f, 3}}, 0.4f, 0.5f)},
        {"chirp", Synth::Sweep("chirp", 400, 1600, 0.15f, 0.5f)},
        {"fall", Synth::Sweep("fall", 600, 150, 0.3f, 0.5f, Synth::Wave::Triangle)},
        {"noise", Synth::Noise("noise", 0.05f, 0.5f, 0.7f)},
    };
    for (const auto& [label, clip] : sounds) {
        ASSERT_FALSE(clip->samples.empty()) << label;
        EXPECT_EQ(clip->sampleRate, Synth::SampleRate) << label;
        EXPECT_LE(Peak(*clip), 0.5f + 1e-4f) << label;
        // The lower bound catches a clip that is silent, which would pass all the other limits.
        EXPECT_GT(Peak(*clip), 0.05f) << label;
        EXPECT_LT(std::abs(clip->samples.front()), 0.01f) << label;
        EXPECT_LT(std::abs(clip->samples.back()), 0.01f) << label;
    }
    EXPECT_NEAR(AudioClip::Tone("t", 440, 0.25f)->Length(), 0.25f, 1e-4f);
}

TEST(SynthTest, NoiseIsTheSameForTheSameSeed) {
    // The names differ on purpose: only the seed, the last argument, may change the samples.
    EXPECT_EQ(Synth::Noise("a", 0.02f, 0.5f, 0.5f, 3)->samples, Synth::Noise("b", 0.02f, 0.5f, 0.5f, 3)->samples);
    EXPECT_NE(Synth::Noise("a", 0.02f, 0.5f, 0.5f, 3)->samples, Synth::Noise("b", 0.02f, 0.5f, 0.5f, 4)->samples);
}

TEST(SynthTest, MixingLengthensTheTargetAndNormalizeSetsThePeak) {
    auto target = Synth::Silence("win", 0.1f);
    auto note = AudioClip::Tone("note", 660, 0.1f, 0.4f);
    Synth::MixInto(*target, *note, 0.05f, 0.5f);
    // The note starts at 0.05 s and lasts 0.1 s, so it ends at 0.15 s, past the 0.1 s target,
    // which has to grow to hold it.
    EXPECT_EQ(target->samples.size(), static_cast<size_t>(0.05f * Synth::SampleRate) + note->samples.size());
    EXPECT_NEAR(Peak(*target), Peak(*note) * 0.5f, 1e-6f);
    Synth::Normalize(*target, 0.9f);
    EXPECT_NEAR(Peak(*target), 0.9f, 1e-6f);
}

}  // namespace

// A loop's notes that ring past its end come back at its start, so it plays round without a
// seam, and its length is exactly what was asked.
TEST(SynthLoop, NotesPastTheEndWrapToTheStartAndTheLengthHolds) {
    using namespace Engine;
    // The note starts at 0.9 s and lasts 0.4 s, so its last 0.3 s run past the one-second loop and
    // must be added at its start.
    const auto loop = Synth::Loop("loop", 1.0f, {{0.9f, Synth::Pitch(0), 0.4f}}, {{1, 1}}, 0.5f);
    ASSERT_EQ(loop->samples.size(), static_cast<size_t>(Synth::SampleRate));
    float head = 0.0f;  // the note's tail, 0.1 s into it, lands in the loop's first 0.3 s
    for (int i = 0; i < Synth::SampleRate * 3 / 10; ++i) head = std::max(head, std::abs(loop->samples[i]));
    EXPECT_GT(head, 0.05f);
    EXPECT_NEAR(Synth::Pitch(12), 880.0f, 1e-3f);
    // Pitch counts semitones from 440 Hz: 12 up doubles it to 880, and 9 down gives 440 *
    // 2^(-9/12), about 261.63.
    EXPECT_NEAR(Synth::Pitch(-9), 261.63f, 0.01f);
}
