#pragma once
// What the window shows the moment it opens, before the renderer has compiled a shader: the
// splash's backdrop, a fall from one colour at the top to another at the bottom (easing in, as
// the splash's vignette darkens towards the bottom), drawn with scissored clears alone, in bands
// too narrow to see. The splash's own first frame then only adds what stands on it.
//
//   LaunchScreen launch{{29, 43, 83}, {18, 26, 54}};
//   Rgb8 c = launch.At(row, height);          // row 0 the top
//   Rgb8 probe = launch.At(row, height, 1);   // one level of blue apart, for the back-buffer probe
#include <algorithm>
#include <cstdint>

namespace Engine::Platform {

struct Rgb8 {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb8&) const = default;
};

struct LaunchScreen {
    static constexpr int BandPixels = 16;

    Rgb8 top, bottom;

    // The first row of band `band` (from the top) and the band a row lies in.
    static int BandOf(int row) { return row / BandPixels; }
    static int Bands(int height) { return (height + BandPixels - 1) / BandPixels; }

    // The colour of the band holding `row`; `blue` moves its blue that many levels, towards the
    // middle when it would leave 0..255, so two frames told apart by blue stay apart.
    Rgb8 At(int row, int height, int blue = 0) const {
        const int bands = Bands(height);
        const float t = bands > 1 ? static_cast<float>(std::clamp(BandOf(row), 0, bands - 1)) / (bands - 1) : 0.0f;
        const float eased = t * t;
        auto mix = [eased](uint8_t a, uint8_t b) {
            return static_cast<int>(a + (static_cast<float>(b) - a) * eased + 0.5f);
        };
        int b = mix(top.b, bottom.b);
        b = b + blue > 255 ? b - blue : b + blue;
        return {static_cast<uint8_t>(mix(top.r, bottom.r)), static_cast<uint8_t>(mix(top.g, bottom.g)),
                static_cast<uint8_t>(b)};
    }
};

}  // namespace Engine::Platform
