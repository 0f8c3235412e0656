#pragma once
// A screenshot read back for checks: the BMP files the game writes with --screenshot (24- or
// 32-bit, uncompressed), as RGB pixels with rows from the top.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace Tests {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

struct ScreenshotImage {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;

    const Rgb& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }

    // False for a missing or unreadable file.
    bool LoadBmp(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        const std::vector<uint8_t> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        auto u16 = [&](size_t at) { return static_cast<uint32_t>(data[at] | data[at + 1] << 8); };
        auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
        if (data.size() < 54 || data[0] != 'B' || data[1] != 'M') return false;
        const uint32_t offset = u32(10);
        width = static_cast<int>(u32(18));
        const auto rawHeight = static_cast<int32_t>(u32(22));
        const uint32_t bits = u16(28);
        if (width <= 0 || rawHeight == 0 || (bits != 24 && bits != 32) || u32(30) > 3) return false;
        height = rawHeight < 0 ? -rawHeight : rawHeight;
        const size_t bytes = bits / 8;
        const size_t stride = (width * bytes + 3) / 4 * 4;
        if (data.size() < offset + stride * height) return false;
        pixels.resize(static_cast<size_t>(width) * height);
        for (int y = 0; y < height; ++y) {
            // Positive heights store the bottom row first.
            const size_t row = offset + stride * static_cast<size_t>(rawHeight > 0 ? height - 1 - y : y);
            for (int x = 0; x < width; ++x) {
                const uint8_t* p = &data[row + x * bytes];
                pixels[static_cast<size_t>(y) * width + x] = {p[2], p[1], p[0]};
            }
        }
        return true;
    }
};

}  // namespace Tests
