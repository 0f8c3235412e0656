// The WAV decoder under broken files: a clip whose samples all come from the bytes (never more
// frames than the data holds, every sample in -1..1 at a sane rate), or nullptr with a reason.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Engine/Audio/Audio.h"
#include "Engine/Audio/Wav.h"
#include "Tests/Fuzz/FuzzRun.h"

namespace {

using namespace Engine;

constexpr int MaxSampleRate = 384000;

std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

void Put16(std::string& out, uint16_t v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>(v >> 8);
}
void Put32(std::string& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xffff));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

// Stereo, an extensible format chunk (40 bytes), an odd-sized chunk before the data.
std::string StereoSeed() {
    std::string out = "RIFF";
    Put32(out, 0);
    out += "WAVEfmt ";
    Put32(out, 40);
    Put16(out, 0xFFFE);
    Put16(out, 2);
    Put32(out, 22050);
    Put32(out, 22050 * 4);
    Put16(out, 4);
    Put16(out, 16);
    out += std::string(24, '\0');
    out += "LIST";
    Put32(out, 3);
    out += "abc";
    out += '\0';
    out += "data";
    Put32(out, 64);
    for (int i = 0; i < 32; ++i) Put16(out, static_cast<uint16_t>(i * 2000 - 32768));
    return out;
}

std::vector<std::string> Seeds() {
    return {Text(Wav::Encode(*AudioClip::Tone("tone", 880.0f, 0.004f))), StereoSeed()};
}

// Files that once broke the decoder.
std::vector<std::string> FixedCases() {
    return {};
}

TEST(WavFuzz, EveryMutatedFileDecodesToSaneSamplesOrIsRefusedWithAReason) {
    Fuzz::CaseOptions options;
    options.json = false;
    options.binary = true;
    options.mutations = 4000;
    options.tokens = {"RIFF", "WAVE", "fmt ", "data", "LIST", std::string(4, '\xff'), std::string(4, '\0')};
    std::vector<std::string> cases = Fuzz::MakeCases(Seeds(), options);
    for (std::string& fixed : FixedCases()) cases.push_back(std::move(fixed));

    Fuzz::ForEachCase("wav", cases, [](const std::string& text) -> std::string {
        const std::vector<uint8_t> bytes(text.begin(), text.end());
        std::string error;
        const auto clip = Wav::Decode(bytes, "fuzz", &error);
        if (!clip) return error.empty() ? "refused without a reason" : "";
        if (clip->name != "fuzz") return "the name is lost";
        if (clip->sampleRate < 1 || clip->sampleRate > MaxSampleRate) return "a rate outside 1..384000";
        if (clip->samples.size() * 2 > bytes.size()) return "more samples than the file has bytes for";
        for (float s : clip->samples)
            if (!(s >= -1.0f && s <= 1.0f)) return "a sample outside -1..1";
        return "";
    });
}

}  // namespace
