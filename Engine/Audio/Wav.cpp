/*
 * Converts mono float clips to 16-bit PCM WAV bytes and back. Encode writes a 44-byte header
 * through the Put helpers and then the samples, and Save puts those bytes in a file. Decode walks
 * the chunks to find the format and the data, checks the format, and then averages the channels of
 * each frame into one float.
 */
#include "Engine/Audio/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

namespace Engine::Wav {

namespace {

constexpr uint16_t FormatPcm = 1;
constexpr uint16_t FormatExtensible = 0xFFFE;
constexpr uint16_t BitsPerSample = 16;
constexpr uint32_t FmtChunkSize = 16;
constexpr int MaxSampleRate = 384000;

// Shifts put the low byte first on any host: 0x1234 goes out as 34 12.
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xff));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xffff));
    Put16(out, static_cast<uint16_t>(v >> 16));
}
// Copies exactly four characters and no terminator, so "fmt " needs its trailing space.
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

// Little-endian reads that check the bounds first.
class Reader {
public:
    // Keeps a reference, so the byte vector must outlive the reader.
    explicit Reader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
    // A position past the end gives 0 instead of a wrapped unsigned difference, which makes Has
    // refuse it for any nonzero count.
    size_t Remaining(size_t at) const { return at <= bytes_.size() ? bytes_.size() - at : 0; }
    bool Has(size_t at, size_t count) const { return Remaining(at) >= count; }
    // U16, U32 and Sample index directly, so the caller must first establish the range with Has or
    // Remaining.
    uint16_t U16(size_t at) const { return static_cast<uint16_t>(bytes_[at] | bytes_[at + 1] << 8); }
    uint32_t U32(size_t at) const { return U16(at) | static_cast<uint32_t>(U16(at + 2)) << 16; }
    bool Tag(size_t at, const char* tag) const { return Has(at, 4) && std::memcmp(&bytes_[at], tag, 4) == 0; }
    int16_t Sample(size_t at) const { return static_cast<int16_t>(U16(at)); }

private:
    const std::vector<uint8_t>& bytes_;
};

// Decode fills this by position, so the field order must match its initializer list.
struct Format {
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint16_t bits = 0;
    uint16_t code = 0;
};

std::shared_ptr<AudioClip> Fail(std::string* error, const char* reason) {
    if (error) *error = reason;
    return nullptr;
}

}  // namespace

std::vector<uint8_t> Encode(const AudioClip& clip) {
    const auto dataBytes = static_cast<uint32_t>(clip.samples.size() * sizeof(int16_t));
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out the first 8 bytes of the file: ten samples give 20 data bytes, a
    // size of 56 and a file of 64.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, FmtChunkSize);
    Put16(out, FormatPcm);
    Put16(out, 1);
    Put32(out, static_cast<uint32_t>(clip.sampleRate));
    // Bytes per second, then bytes per frame: at 44100 Hz mono these are 88200 and 2.
    Put32(out, static_cast<uint32_t>(clip.sampleRate) * sizeof(int16_t));
    Put16(out, sizeof(int16_t));
    Put16(out, BitsPerSample);
    PutTag(out, "data");
    Put32(out, dataBytes);
    // Clamping comes before the cast so that a mix louder than full scale saturates instead of
    // wrapping. 0.5 becomes 16384, and -1 becomes -32767.
    for (float s : clip.samples)
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f))));
    return out;
}

std::shared_ptr<AudioClip> Decode(const std::vector<uint8_t>& bytes, std::string name, std::string* error) {
    const Reader r(bytes);
    if (!r.Tag(0, "RIFF") || !r.Tag(8, "WAVE")) return Fail(error, "not a RIFF WAVE file");
    Format format;
    bool haveFormat = false;
    size_t dataAt = 0, dataSize = 0;
    bool haveData = false;
    // Chunks follow one another, each padded to an even size; unknown ones are skipped.
    for (size_t at = 12; r.Has(at, 8) && !haveData;) {
        const uint32_t size = r.U32(at + 4);
        const size_t body = at + 8;
        if (r.Tag(at, "fmt ")) {
            // Both the declared size and the bytes present must cover the 16 bytes read next; a
            // longer chunk is accepted and its extra bytes are stepped over.
            if (size < FmtChunkSize || !r.Has(body, FmtChunkSize)) return Fail(error, "short format chunk");
            format = {r.U16(body + 2), r.U32(body + 4), r.U16(body + 14), r.U16(body)};
            haveFormat = true;
        } else if (r.Tag(at, "data")) {
            dataAt = body;
            dataSize = std::min<size_t>(size, r.Remaining(body));  // a cut-off file keeps what it has
            // Ends the walk at the first data chunk, so a format chunk placed after it is not seen
            // and decoding fails.
            haveData = true;
        }
        // The low bit of the size adds the pad byte: a 5-byte body advances by 6.
        at = body + size + (size & 1u);
    }
    if (!haveFormat) return Fail(error, "no format chunk");
    if (!haveData) return Fail(error, "no data chunk");
    if (format.code != FormatPcm && format.code != FormatExtensible) return Fail(error, "not PCM");
    if (format.bits != BitsPerSample) return Fail(error, "not 16-bit");
    // This also keeps frameBytes nonzero for the division below.
    if (format.channels != 1 && format.channels != 2) return Fail(error, "not mono or stereo");
    if (format.sampleRate == 0 || format.sampleRate > MaxSampleRate) return Fail(error, "bad sample rate");

    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = static_cast<int>(format.sampleRate);
    const size_t frameBytes = sizeof(int16_t) * format.channels;
    // Integer division drops an incomplete last frame: 10 bytes of stereo give 2 frames. No data
    // gives an empty clip.
    const size_t frames = dataSize / frameBytes;
    clip->samples.resize(frames);
    for (size_t f = 0; f < frames; ++f) {
        float sum = 0.0f;
        for (size_t c = 0; c < format.channels; ++c) sum += r.Sample(dataAt + f * frameBytes + c * sizeof(int16_t));
        // Averages the channels into -1 up to just below 1: stereo 16384 and 0 give 0.25. Encode
        // scales by 32767, so a full-scale sample comes back as about 0.99997.
        clip->samples[f] = sum / (32768.0f * format.channels);
    }
    return clip;
}

bool Save(const AudioClip& clip, const std::string& path) {
    const std::vector<uint8_t> bytes = Encode(clip);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in a failed state, so it is reported here too.
    return static_cast<bool>(file);
}

}  // namespace Engine::Wav
