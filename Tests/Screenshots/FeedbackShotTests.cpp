// Feedback a new player must see, in the real window: a refused tap pops the blocked key's
// padlock, the tutorial hand comes straight back with its caption when a tap is refused, and the
// hand keeps out of the settings menu.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <string>

#include "Engine/Render/Camera.h"
#include "Engine/Scene/App.h"
#include "Engine/Scene/Scene.h"
#include "Scenes/Art/BlockedMark.h"
#include "Scenes/Art/ColorSpace.h"
#include "Scenes/Art/Materials.h"
#include "Scenes/Art/Meshes.h"
#include "Scenes/Art/Palette.h"
#include "Scenes/LevelData.h"
#include "Scenes/LevelScene.h"
#include "Scenes/PlayableLevel.h"
#include "Tests/Screenshots/Shot.h"

namespace {

using Engine::Vec3;

constexpr int Width = 540, Height = 1170;

int Difference(Tests::Rgb a, Tests::Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// The level laid out in-process on a screen of the window's size, for its camera.
class LevelOnScreen {
public:
    explicit LevelOnScreen(int number) : LevelOnScreen(std::string(STRONGBOX_SOURCE_DIR) + "/Assets/Levels/" + LevelFileName(number)) {}
    explicit LevelOnScreen(const std::string& file) {
        std::string error;
        level = LoadLevelFile(file, &error);
        EXPECT_TRUE(level) << error;
        if (!level) return;
        Engine::BuildScope build;
        PlayableLevel::Build(app.ActiveScene(), *level);
    }
    static std::string LevelFileName(int n) {
        char name[32];
        std::snprintf(name, sizeof name, "level_%03d.json", n);
        return name;
    }
    // Picture pixel (rows from the top) of a world point.
    std::pair<int, int> PixelOf(Vec3 world) const {
        const Vec3 s = Engine::Camera::Main()->WorldToScreenPoint(world);
        return {static_cast<int>(s.x), Height - 1 - static_cast<int>(s.y)};
    }

    Engine::App app{{1.0 / 60.0, Width, Height, true}};
    std::optional<LevelData> level;
};

// Changed pixels in a square round a point between two pictures.
int ChangedAround(const Tests::ScreenshotImage& a, const Tests::ScreenshotImage& b, std::pair<int, int> at, int radius) {
    int changed = 0;
    for (int y = at.second - radius; y <= at.second + radius; ++y)
        for (int x = at.first - radius; x <= at.first + radius; ++x)
            if (x >= 0 && y >= 0 && x < a.width && y < a.height) changed += Difference(a.At(x, y), b.At(x, y)) > 60;
    return changed;
}

// The mean colour of a square round a point.
Engine::Color MeanAround(const Tests::ScreenshotImage& image, std::pair<int, int> at, int radius) {
    float r = 0, g = 0, b = 0;
    int n = 0;
    for (int y = at.second - radius; y <= at.second + radius; ++y)
        for (int x = at.first - radius; x <= at.first + radius; ++x) {
            const Tests::Rgb p = image.At(x, y);
            r += p.r, g += p.g, b += p.b, ++n;
        }
    return {r / n / 255.0f, g / n / 255.0f, b / n / 255.0f};
}

// Level 5's key at 5,15 is blocked (a key stands ahead of it): the tap at 0.6 s is refused. The
// padlock jumps high over it and its body flashes coral.
TEST(FeedbackShot, ARefusedTapPopsThePadlockHighOverTheBlockedKey) {
    SKIP_WITHOUT_WINDOW();
    LevelOnScreen level(5);
    Tests::Shot before("refused-tap-before"), during("refused-tap");
    ASSERT_TRUE(before.Take("--scene \"Level 5\" --seconds 0.55")) << before.Log();
    ASSERT_TRUE(during.Take("--scene \"Level 5\" --seconds 0.7 --taps \"5,15\"")) << during.Log();
    // High over the key, where only the popped padlock reaches.
    const auto over = level.PixelOf({5.34f, Art::KeyTopY - 0.25f + Art::BlockedMark::PopRise + 0.2f, 15.0f - 0.33f});
    const int changed = ChangedAround(before.image, during.image, over, 8);
    during.Note("pixels changed round the popped padlock (17 x 17): " + std::to_string(changed));
    EXPECT_GT(changed, 60) << "the padlock does not show over the key";
    // The key's face beside its ring: its own shade before, nearer coral during the flash.
    const auto front = level.PixelOf({5.0f - 0.33f, Art::KeyTopY - 0.25f, 15.1f});
    const Engine::Color own = MeanAround(before.image, front, 3), flashed = MeanAround(during.image, front, 3);
    const float nearer = Art::LabDistance(own, Art::StuckFlashColor) - Art::LabDistance(flashed, Art::StuckFlashColor);
    during.Note("the key's face came nearer coral by " + std::to_string(nearer) + " (CIE76)");
    EXPECT_GT(nearer, 10.0f) << "the key does not flash";
    // Elsewhere on the board nothing moved.
    EXPECT_LT(ChangedAround(before.image, during.image, level.PixelOf({7.0f, 0.0f, 13.0f}), 8), 5);
}

// Level 1 is the tutorial; its hand waits 1 s. A refused tap at 0.6 s (the 0 at 5,15 is not the
// step's key) brings it at once over the first step's key, with the first caption.
TEST(FeedbackShot, ARefusedTapInTheTutorialBringsTheHandBackWithItsCaption) {
    SKIP_WITHOUT_WINDOW();
    LevelOnScreen level(1);
    Tests::Shot waiting("tutorial-waiting"), refused("tutorial-refused");
    ASSERT_TRUE(waiting.Take("--scene \"Level 1\" --seconds 0.75")) << waiting.Log();
    ASSERT_TRUE(refused.Take("--scene \"Level 1\" --seconds 0.75 --taps \"5,15\"")) << refused.Log();
    const auto step = (*level.level->tutorial)[0];
    // The hand's picture hangs below and right of its fingertip, on the key.
    const auto hand = level.PixelOf({step.x + 0.2f, Art::KeyTopY, step.z - 0.35f});
    EXPECT_GT(ChangedAround(waiting.image, refused.image, hand, 10), 80) << "no hand over the step's key";
    const auto caption = level.PixelOf({6.5f, 0.0f, 17.45f});
    EXPECT_GT(ChangedAround(waiting.image, refused.image, caption, 12), 200) << "no caption between board and row";
}

// The cog is clicked at once; at 1.5 s the hand would show over the first step's key, but the
// settings menu is open, so the key shows through the dim as it does without a hand.
TEST(FeedbackShot, TheTutorialHandStaysOutOfTheSettingsMenu) {
    SKIP_WITHOUT_WINDOW();
    if (!Tests::HaveCommand("xdotool")) GTEST_SKIP() << "xdotool is not installed";
    LevelOnScreen level(1);
    const std::string clickCog = "xdotool search --sync --onlyvisible --name \"^Strongbox$\" mousemove --window %1 55 68 click 1";
    Tests::Shot menu("tutorial-under-settings"), early("tutorial-under-settings-early");
    ASSERT_TRUE(menu.TakeWhile(clickCog, "--scene \"Level 1\" --seconds 1.5")) << menu.Log();
    ASSERT_TRUE(early.TakeWhile(clickCog, "--scene \"Level 1\" --seconds 0.9")) << early.Log();
    const auto step = (*level.level->tutorial)[0];
    const auto hand = level.PixelOf({step.x + 0.2f, Art::KeyTopY, step.z - 0.35f});
    EXPECT_LT(ChangedAround(early.image, menu.image, hand, 10), 10) << "the hand shows through the settings menu";
}

// The screenshot level (Tests/Screenshots/Assets): five taps fill the row with 0 1 1 5 7, which
// cannot merge. The pads flash the look's coral red, and the lose panel stands above the row, so
// each of its keys still shows its own colour (darker, under the light dim).
TEST(FeedbackShot, TheStuckRowFlashesCoralAndStaysInViewUnderTheLosePanel) {
    SKIP_WITHOUT_WINDOW();
    const std::string assets = std::string(STRONGBOX_SOURCE_DIR) + "/Tests/Screenshots/Assets";
    LevelOnScreen level(assets + "/Levels/level_001.json");
    const std::string play = "--assets \"" + assets + "\" --scene \"Level 1\" --taps \"5,16;9,16;3,16;3,15;4,16\" --tap-gap 0.4";
    Tests::Shot flash("stuck-row-flash"), lose("lose-screen-row-in-view");
    // The row is stuck at about 2.4 s, as the last key lands; its one flash fades over a second.
    ASSERT_TRUE(flash.Take(play + " --seconds 2.5")) << flash.Log();
    ASSERT_TRUE(lose.Take(play + " --seconds 4.4")) << lose.Log();
    const int rowValues[] = {0, 1, 1, 5, 7};
    const float firstX = 6.5f - (level.level->mergeSlots - 1) * 0.5f;
    for (int i = 0; i < 5; ++i) {
        const float x = firstX + i;
        // The pad's front side, below the key.
        const auto [px, py] = level.PixelOf({x, -0.07f, 18.88f - 0.48f});
        const Tests::Rgb pad = flash.image.At(px, py);
        EXPECT_GT(pad.r, pad.g + 50) << "slot " << i << " pad " << int(pad.r) << "," << int(pad.g) << "," << int(pad.b);
        const auto [fx, fy] = level.PixelOf({x - 0.28f, Art::KeyTopY, 18.88f + 0.28f});  // clear of the mark
        const Tests::Rgb face = lose.image.At(fx, fy);
        // Under the dim the colours are darker, not different: compare their chromaticity.
        const float sum = std::max(1.0f, float(face.r + face.g + face.b));
        int nearest = 0;
        float best = 1e9f;
        for (int v = 0; v < Art::PaletteSize; ++v) {
            const Engine::Color c = Art::KeyColor(v);
            const float cs = c.r + c.g + c.b;
            const float d = std::hypot(face.r / sum - c.r / cs, face.g / sum - c.g / cs, face.b / sum - c.b / cs);
            if (d < best) best = d, nearest = v;
        }
        EXPECT_GT(sum, 120.0f) << "slot " << i << " is too dark to read";  // the dark claret sums about 146
        EXPECT_EQ(nearest, rowValues[i]) << "slot " << i << " under the lose screen shows " << int(face.r) << ","
                                         << int(face.g) << "," << int(face.b);
    }
}

int GreenAround(const Tests::ScreenshotImage& image, std::pair<int, int> at, int radius) {
    int green = 0;
    for (int y = at.second - radius; y <= at.second + radius; ++y)
        for (int x = at.first - radius; x <= at.first + radius; ++x) {
            if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
            const Tests::Rgb p = image.At(x, y);
            green += p.g > p.r + 70 && p.g > p.b + 40;
        }
    return green;
}

// Level 1's first key is a 1, which its first lock asks for. While that lock stays it shows a
// green tick; when it has gone a tick medal stands in its place. The other lock shows neither.
TEST(FeedbackShot, AClosedLockShowsItsTickWhileItStaysAndAMedalAfter) {
    SKIP_WITHOUT_WINDOW();
    LevelOnScreen level(1);
    Tests::Shot staying("lock-closed"), gone("lock-done-medal");
    ASSERT_TRUE(staying.Take("--scene \"Level 1\" --seconds 2.2 --taps \"6,16\"")) << staying.Log();
    ASSERT_TRUE(gone.Take("--scene \"Level 1\" --seconds 3.6 --taps \"6,16\"")) << gone.Log();
    const float spread = ::LevelScene::GoalSpacing / 2;
    const auto first = level.PixelOf({6.5f - spread, 1.0f, ::LevelScene::GoalZ});
    const auto second = level.PixelOf({6.5f + spread, 1.0f, ::LevelScene::GoalZ});
    EXPECT_GT(GreenAround(staying.image, first, 40), 100) << "no tick on the closed lock";
    EXPECT_EQ(GreenAround(staying.image, second, 40), 0);
    EXPECT_GT(GreenAround(gone.image, level.PixelOf({6.5f - spread, 0.55f, ::LevelScene::GoalZ}), 40), 300)
        << "no medal where the lock stood";
    EXPECT_EQ(GreenAround(gone.image, second, 40), 0);
}

// A saved game on the second level of a bundle of three (the shipped bundles are on): under
// the dots a white line reads the stage; its letters are the light pixels in that band.
TEST(FeedbackShot, TheBundleDotsCarryTheirStageLine) {
    SKIP_WITHOUT_WINDOW();
    Tests::Shot shot("bundle-stage-line");
    std::ofstream(shot.data / "prefs.json") << R"({"LevelIndex": 1, "groupLevelIndex": 1, "totalPlayedLevel": 1,
        "totalPlayedLevelToDisplay": 1, "tutorialPhase": 2})";
    ASSERT_TRUE(shot.Take("--seconds 3.8")) << shot.Log();
    int light = 0;
    for (int y = Height * 133 / 1170; y < Height * 158 / 1170; ++y)
        for (int x = 170; x < 370; ++x) {
            const Tests::Rgb p = shot.image.At(x, y);
            light += p.r > 200 && p.g > 200 && p.b > 200;
        }
    shot.Note("light pixels in the stage line's band: " + std::to_string(light));
    EXPECT_GT(light, 40) << "no stage line under the dots";
}

}  // namespace
