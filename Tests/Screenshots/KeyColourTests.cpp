// Keys as the player sees them: drawn by the real renderer under the level light, each blocked
// value must still read as its own value, nearer its free look than any other value's free or
// blocked look (CIE L*a*b* distances of the face colours in the frame); and as players without
// one kind of cone see them, every two values stay apart, and two that come close carry marks
// of different shapes.
#include <gtest/gtest.h>

#include <algorithm>
#include <fmt/format.h>
#include <string>
#include <vector>

#include "Engine/Render/Camera.h"
#include "Engine/Scene/App.h"
#include "Engine/Scene/Scene.h"
#include "Scenes/Art/ColorSpace.h"
#include "Scenes/Art/Meshes.h"
#include "Demos/KeyChart.h"
#include "Scenes/Art/Palette.h"
#include "Scenes/Art/ValueMarks.h"
#include "Scenes/LevelData.h"
#include "Scenes/PlayableLevel.h"
#include "Tests/Screenshots/Shot.h"

namespace {

using Engine::Color;

constexpr int PatchRadius = 9;  // pixels round the face's middle, well inside the ring

Color PatchColour(const Tests::ScreenshotImage& image, Engine::Vec2 at, int radius) {
    float r = 0, g = 0, b = 0;
    int n = 0;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const Tests::Rgb& p = image.At(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy);
            r += p.r, g += p.g, b += p.b, ++n;
        }
    return {r / n / 255.0f, g / n / 255.0f, b / n / 255.0f};
}

Color FaceColour(const Tests::ScreenshotImage& image, int value, bool blocked) {
    return PatchColour(image, Art::KeyChart::ScreenPointOf(value, blocked, image.width, image.height), PatchRadius);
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

// The closest two free faces in each simulated vision; pairs closer than ClosePair must differ
// in their mark.
TEST(KeyColourShot, ValuesStayApartWithoutOneKindOfConeAndCloseOnesDifferInMark) {
    SKIP_WITHOUT_WINDOW();
    constexpr float ClosePair = 10.0f;
    constexpr float Floor = 15.0f;  // the closest pair in any simulation: measured 17.8 (protanopia)
    Tests::Shot shot("key-colours-colour-blind");
    ASSERT_TRUE(shot.Take("--scene key-chart --seconds 0.5")) << shot.Log();
    std::vector<Color> faces;
    for (int v = 0; v < Art::PaletteSize; ++v) faces.push_back(FaceColour(shot.image, v, false));
    for (Art::ColourVision vision : {Art::ColourVision::Typical, Art::ColourVision::Protanopia,
                                     Art::ColourVision::Deuteranopia, Art::ColourVision::Tritanopia}) {
        float closest = 1e9f;
        int a = -1, b = -1;
        for (int v = 0; v < Art::PaletteSize; ++v)
            for (int w = v + 1; w < Art::PaletteSize; ++w) {
                const float d = Art::LabDistance(Art::AsSeenWith(vision, faces[v]), Art::AsSeenWith(vision, faces[w]));
                if (d < closest) closest = d, a = v, b = w;
                if (d < ClosePair)
                    EXPECT_NE(Art::MarkName(v), Art::MarkName(w))
                        << Art::ColorName(v) << " and " << Art::ColorName(w) << " look alike in " << Art::ColourVisionName(vision);
            }
        shot.Note(fmt::format("{:<13} closest pair {:5.1f}: {} ({}) and {} ({})", Art::ColourVisionName(vision), closest,
                              Art::ColorName(a), Art::MarkName(a), Art::ColorName(b), Art::MarkName(b)));
        EXPECT_GE(closest, Floor) << Art::ColourVisionName(vision);
    }
    // Every mark is its own shape.
    for (int v = 0; v < Art::PaletteSize; ++v)
        for (int w = v + 1; w < Art::PaletteSize; ++w) EXPECT_NE(Art::MarkName(v), Art::MarkName(w));
}

// Glass against bare floor, as every player sees them in a level: far apart in colour in each
// simulation, and the glass carries its bright glint as well.
TEST(KeyColourShot, GlassStaysApartFromBareFloorForEveryPlayer) {
    SKIP_WITHOUT_WINDOW();
    const auto level = LoadLevelFile(std::string(STRONGBOX_SOURCE_DIR) + "/Assets/Levels/level_011.json");
    ASSERT_TRUE(level);
    const LevelCell* glass = nullptr;
    const LevelCell* floor = nullptr;
    for (const LevelCell& c : level->cells) {
        if (c.state == GridStates::Clear && !glass) glass = &c;
        if (c.state == GridStates::Key && !c.key && !floor) floor = &c;
    }
    ASSERT_TRUE(glass && floor) << "level 11 has glass and an empty floor cell";
    Engine::App app{{1.0 / 60.0, 540, 1170, true}};
    {
        Engine::BuildScope build;
        PlayableLevel::Build(app.ActiveScene(), *level);
    }
    auto pixel = [](Engine::Vec3 world) {
        const Engine::Vec3 s = Engine::Camera::Main()->WorldToScreenPoint(world);
        return Engine::Vec2(s.x, 1170 - 1 - s.y);
    };
    Tests::Shot shot("glass-and-floor");
    ASSERT_TRUE(shot.Take("--scene \"Level 11\" --seconds 0.5", {}, "540x1170x24")) << shot.Log();
    // Beside the glints, which slant through the middle.
    const Color glassColour = PatchColour(shot.image, pixel({glass->x + 0.2f, Art::GlassTop, glass->z + 0.2f}), 3);
    const Color floorColour = PatchColour(shot.image, pixel({floor->x + 0.2f, 0.0f, floor->z + 0.2f}), 3);
    for (Art::ColourVision vision : {Art::ColourVision::Typical, Art::ColourVision::Protanopia,
                                     Art::ColourVision::Deuteranopia, Art::ColourVision::Tritanopia}) {
        const float apart = Art::LabDistance(Art::AsSeenWith(vision, glassColour), Art::AsSeenWith(vision, floorColour));
        shot.Note(fmt::format("{:<13} glass to bare floor {:5.1f}", Art::ColourVisionName(vision), apart));
        EXPECT_GT(apart, 20.0f) << Art::ColourVisionName(vision);
    }
    // The brightest spot along the long glint's line.
    float glint = 0.0f;
    for (float t = -0.25f; t <= 0.05f; t += 0.01f)
        glint = std::max(glint, Art::ToLab(PatchColour(shot.image, pixel({glass->x + t, Art::GlassTop, glass->z - t}), 0)).x);
    shot.Note(fmt::format("glint lightness {:.1f} over the glass's {:.1f}", glint, Art::ToLab(glassColour).x));
    EXPECT_GT(glint, Art::ToLab(glassColour).x + 6.0f) << "no glint on the glass";
}

}  // namespace
