// Blocked keys as the player sees them: drawn by the real renderer under the level light, each
// blocked value must still read as its own value, nearer its free look than any other value's
// free or blocked look (CIE L*a*b* distances of the face colours in the frame).
#include <gtest/gtest.h>

#include <algorithm>
#include <fmt/format.h>
#include <string>
#include <vector>

#include "Scenes/Art/ColorSpace.h"
#include "Demos/KeyChart.h"
#include "Scenes/Art/Palette.h"
#include "Tests/Screenshots/Shot.h"

namespace {

using Engine::Color;

constexpr int PatchRadius = 9;  // pixels round the face's middle, well inside the ring

Color FaceColour(const Tests::ScreenshotImage& image, int value, bool blocked) {
    const Engine::Vec2 at = Art::KeyChart::ScreenPointOf(value, blocked, image.width, image.height);
    float r = 0, g = 0, b = 0;
    int n = 0;
    for (int dy = -PatchRadius; dy <= PatchRadius; ++dy)
        for (int dx = -PatchRadius; dx <= PatchRadius; ++dx) {
            const Tests::Rgb& p = image.At(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy);
            r += p.r, g += p.g, b += p.b, ++n;
        }
    return {r / n / 255.0f, g / n / 255.0f, b / n / 255.0f};
}

TEST(KeyColourShot, EachBlockedKeyIsNearestItsOwnFreeLook) {
    SKIP_WITHOUT_WINDOW();
    Tests::Shot shot("key-colours");
    ASSERT_TRUE(shot.Take("--scene key-chart --seconds 0.5")) << shot.Log();
    std::vector<Color> free, blocked;
    for (int v = 0; v < Art::PaletteSize; ++v) {
        free.push_back(FaceColour(shot.image, v, false));
        blocked.push_back(FaceColour(shot.image, v, true));
    }
    shot.Note("value  own free  nearest other (free or blocked)  hue shift (degrees)");
    for (int v = 0; v < Art::PaletteSize; ++v) {
        const float own = Art::LabDistance(blocked[v], free[v]);
        float other = 1e9f;
        int nearest = -1;
        for (int w = 0; w < Art::PaletteSize; ++w) {
            if (w == v) continue;
            for (const Color& c : {free[w], blocked[w]})
                if (const float d = Art::LabDistance(blocked[v], c); d < other) other = d, nearest = w;
        }
        float hueShift = std::abs(Art::LabHue(blocked[v]) - Art::LabHue(free[v]));
        hueShift = std::min(hueShift, 360.0f - hueShift);
        shot.Note(fmt::format("{:2} {:<10} {:6.1f}  {:6.1f} ({})  {:5.1f}", v, Art::ColorName(v), own, other,
                              Art::ColorName(nearest), hueShift));
        EXPECT_LT(own, other) << Art::ColorName(v) << " blocked reads closer to " << Art::ColorName(nearest);
    }
}

}  // namespace
