/*
 * Checks reading and writing of 16-bit WAV data, both in memory and through files in a temporary
 * folder. WavBytes assembles a file from fields that are valid by default, and a test changes one
 * or two of them before handing the bytes to Wav::Decode or, via WriteFile, to AudioClip::LoadWav.
 * Good input is judged by the decoded samples. Refused input must give a null clip and one warning
 * that names the path.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Engine/Audio/Audio.h"
#include "Engine/Audio/Wav.h"
#include "Engine/Log/Log.h"
#include "Tests/Support/TempFolder.h"

using namespace Engine;

namespace {


// The stream is a temporary, so it closes at the end of the statement and the bytes are on disk
// before a test loads them.
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// A WAV header written field by field, so a test can make any of them wrong.
struct WavBytes {
    uint16_t format = 1;
    uint16_t channels = 1;
    uint32_t rate = 22050;
    uint16_t bits = 16;
    std::vector<int16_t> samples;
    uint32_t claimedDataSize = 0;  // 0: the true size
    bool withData = true;
    std::vector<uint8_t> extraChunk;  // an odd-sized chunk before the data

    std::vector<uint8_t> Build() const {
        std::vector<uint8_t> out;
        auto tag = [&](const char* t) {
            for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(t[i]));
        };
        // WAV numbers are little-endian, so the low byte goes first: 22050 is 0x5622 and is
        // written as 0x22, 0x56.
        auto u16 = [&](uint16_t v) { out.push_back(v & 0xff); out.push_back(v >> 8); };
        auto u32 = [&](uint32_t v) { u16(v & 0xffff); u16(v >> 16); };
        tag("RIFF");
        u32(0);  // readers must not trust the RIFF size; this one is left wrong on purpose
        tag("WAVE");
        tag("fmt ");
        u32(16);
        u16(format);
        u16(channels);
        u32(rate);
        // Bytes per second; the defaults give 22050 * 1 * 16 / 8 = 44100.
        u32(rate * channels * bits / 8);
        u16(channels * bits / 8);
        u16(bits);
        if (!extraChunk.empty()) {
            tag("LIST");
            u32(static_cast<uint32_t>(extraChunk.size()));
            out.insert(out.end(), extraChunk.begin(), extraChunk.end());
            // RIFF chunks start at even offsets. The size field keeps the odd length, so a chunk
            // of 3 bytes takes 4 in the file and a reader has to step over the extra one.
            if (extraChunk.size() % 2) out.push_back(0);
        }
        if (withData) {
            tag("data");
            u32(claimedDataSize ? claimedDataSize : static_cast<uint32_t>(samples.size() * 2));
            for (int16_t s : samples) u16(static_cast<uint16_t>(s));
        }
        return out;
    }
};

TEST(WavTest, AClipSurvivesASaveAndLoadRoundTrip) {
    Tests::TempFolder folder;
    auto tone = AudioClip::Tone("coin", 1320.0f, 0.1f, 0.8f);
    const std::string path = folder.Path() + "/coin.wav";
    ASSERT_TRUE(Wav::Save(*tone, path));

    auto loaded = AudioClip::LoadWav(path);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->name, "coin");
    EXPECT_EQ(loaded->sampleRate, tone->sampleRate);
    ASSERT_EQ(loaded->samples.size(), tone->samples.size());
    // Saving rounds to 16 bits, so samples return slightly changed; the tolerance is two steps of
    // 1/32768.
    for (size_t i = 0; i < tone->samples.size(); ++i) ASSERT_NEAR(loaded->samples[i], tone->samples[i], 1.0f / 16384);
}

TEST(WavTest, StereoIsMixedDownAndUnknownChunksAreSkipped) {
    WavBytes wav;
    wav.channels = 2;
    wav.samples = {16384, 0, -16384, -16384, 32767, 32767};
    wav.extraChunk = {'a', 'b', 'c'};
    auto clip = Wav::Decode(wav.Build(), "stereo");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->sampleRate, 22050);
    ASSERT_EQ(clip->samples.size(), 3u);
    // A frame becomes the average of its two channels: (16384 + 0) / 2 = 8192, and 8192 / 32768 =
    // 0.25.
    EXPECT_NEAR(clip->samples[0], 0.25f, 1e-4f);
    EXPECT_NEAR(clip->samples[1], -0.5f, 1e-4f);
    EXPECT_NEAR(clip->samples[2], 1.0f, 1e-4f);
}

TEST(WavTest, ACutOffDataChunkKeepsTheWholeFramesThatArePresent) {
    WavBytes wav;
    wav.samples = {100, 200, 300};
    wav.claimedDataSize = 2000;
    auto bytes = wav.Build();
    // The header claims 2000 bytes but 7 follow: three whole samples and one byte that must not
    // become a fourth.
    bytes.push_back(7);  // half a sample
    auto clip = Wav::Decode(bytes, "cut");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples.size(), 3u);
}

TEST(WavTest, MissingAndBrokenFilesAreRefusedWithOneWarningEach) {
    auto valid = [] {
        WavBytes w;
        w.samples = {1, 2, 3, 4};
        return w;
    };
    std::vector<std::pair<std::string, std::vector<uint8_t>>> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"riff only", {'R', 'I', 'F', 'F'}});
    auto header = valid().Build();
    // 30 bytes hold the 12-byte RIFF header, the 8-byte chunk header and 10 of the 16 format
    // bytes.
    cases.push_back({"cut in the format chunk", {header.begin(), header.begin() + 30}});
    auto noData = valid();
    noData.withData = false;
    cases.push_back({"no data chunk", noData.Build()});
    auto eightBit = valid();
    eightBit.bits = 8;
    cases.push_back({"8-bit", eightBit.Build()});
    auto float32 = valid();
    float32.format = 3;
    cases.push_back({"float samples", float32.Build()});
    auto surround = valid();
    surround.channels = 6;
    cases.push_back({"six channels", surround.Build()});
    auto noRate = valid();
    noRate.rate = 0;
    cases.push_back({"no sample rate", noRate.Build()});
    auto hugeChunk = valid().Build();
    // Offset 16 is the format chunk's size field, after 12 bytes of RIFF header and the 4-byte
    // tag.
    hugeChunk[16] = hugeChunk[17] = hugeChunk[18] = hugeChunk[19] = 0xff;  // fmt size 4 GB
    cases.push_back({"chunk larger than the file", hugeChunk});
    std::vector<uint8_t> text(64, 'x');
    cases.push_back({"not a WAV", text});

    Tests::TempFolder folder;
    for (const auto& [label, bytes] : cases) {
        const std::string path = folder.Path() + "/broken.wav";
        WriteFile(path, bytes);
        // A new capture for each case keeps the warnings of earlier cases, which use the same
        // path, out of the count.
        Log::Capture capture;
        EXPECT_EQ(AudioClip::LoadWav(path), nullptr) << label;
        EXPECT_EQ(capture.Count(Log::Level::Warning, path), 1) << label;
    }

    Log::Capture capture;
    const std::string missing = folder.Path() + "/missing.wav";
    EXPECT_EQ(AudioClip::LoadWav(missing), nullptr);
    EXPECT_EQ(capture.Count(Log::Level::Warning, missing), 1);
}

}  // namespace
