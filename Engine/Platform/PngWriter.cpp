/*
 * Builds a PNG in memory piece by piece and writes it out as a signature followed by header, data
 * and end chunks. Both public functions share one path that differs only in the channel count. The
 * pixels are wrapped in a zlib stream of stored blocks, so two checksums are needed: Adler-32 over
 * the raw rows and a CRC-32 for each chunk.
 */
#include "Engine/Platform/PngWriter.h"

#include <array>
#include <fstream>

namespace Engine::Platform {

namespace {

// A stored block gives its length in 16 bits, so this is the most one can hold.
constexpr uint32_t MaxStoredBlock = 65535;

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            // The polynomial is in its bit-reversed form, which is why the register shifts right
            // and tests the low bit.
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    // Inverting on entry and again on return lets an earlier result be passed in as `crc` to
    // continue over more data.
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void Chunk(std::ofstream& file, const char type[4], const std::vector<uint8_t>& body) {
    std::vector<uint8_t> out;
    PutU32(out, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    // The CRC covers the type and the body but not the length, hence the 4 bytes skipped.
    PutU32(out, Crc32(out.data() + 4, out.size() - 4));
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
}

// Colour type 2 is RGB, 6 is RGB with alpha.
bool WritePixels(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb, int channels) {
    // A buffer longer than the picture is accepted and its tail ignored. Widening the width first
    // keeps the product from overflowing int.
    if (width <= 0 || height <= 0 || rgb.size() < static_cast<size_t>(width) * height * channels) return false;
    std::ofstream file(path, std::ios::binary);
    if (!file) return false;
    static const uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    file.write(reinterpret_cast<const char*>(Signature), sizeof Signature);

    std::vector<uint8_t> header;
    PutU32(header, static_cast<uint32_t>(width));
    PutU32(header, static_cast<uint32_t>(height));
    const uint8_t colourType = channels == 4 ? 6 : 2;
    header.insert(header.end(), {8, colourType, 0, 0, 0});  // 8 bits, deflate, no filter, no interlace
    Chunk(file, "IHDR", header);

    // Each row starts with filter type 0 (none).
    const size_t rowBytes = static_cast<size_t>(width) * channels;
    std::vector<uint8_t> raw;
    raw.reserve((rowBytes + 1) * height);
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), rgb.begin() + static_cast<std::ptrdiff_t>(y * rowBytes),
                   rgb.begin() + static_cast<std::ptrdiff_t>((y + 1) * rowBytes));
    }
    std::vector<uint8_t> zlib = {0x78, 0x01};
    // 70000 raw bytes make a block of 65535 and a final one of 4465; only the final one carries
    // the flag 1.
    for (size_t at = 0; at < raw.size() || at == 0; at += MaxStoredBlock) {
        const uint32_t length = static_cast<uint32_t>(std::min<size_t>(MaxStoredBlock, raw.size() - at));
        const bool last = at + length >= raw.size();
        zlib.push_back(last ? 1 : 0);
        zlib.push_back(length & 0xFF);
        zlib.push_back(length >> 8);
        // The length is followed by its complement, both low byte first: 4465 (0x1171) is written
        // as 71 11 8E EE.
        zlib.push_back(~length & 0xFF);
        zlib.push_back((~length >> 8) & 0xFF);
        zlib.insert(zlib.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                    raw.begin() + static_cast<std::ptrdiff_t>(at + length));
        if (last) break;
    }
    uint32_t a = 1, b = 0;  // Adler-32 of the uncompressed data
    for (uint8_t byte : raw) {
        // Reducing at each byte keeps both sums below 65521, so each fits its 16-bit half of the
        // result.
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutU32(zlib, (b << 16) | a);
    Chunk(file, "IDAT", zlib);
    Chunk(file, "IEND", {});
    return static_cast<bool>(file);
}

}  // namespace

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb) {
    return WritePixels(path, width, height, rgb, 3);
}

bool WritePngRgba(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    return WritePixels(path, width, height, rgba, 4);
}

}  // namespace Engine::Platform
