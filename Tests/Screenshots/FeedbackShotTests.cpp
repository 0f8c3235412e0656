// Feedback a new player must see, in the real window: a refused tap pops the blocked key's
// padlock, the tutorial hand comes straight back with its caption when a tap is refused, and the
// hand keeps out of the settings menu.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Engine/Render/Camera.h"
#include "Engine/Scene/App.h"
#include "Engine/Scene/Scene.h"
#include "Scenes/Art/BlockedMark.h"
#include "Scenes/Art/Meshes.h"
#include "Scenes/LevelData.h"
#include "Scenes/PlayableLevel.h"
#include "Tests/Screenshots/Shot.h"

namespace {

using Engine::Vec3;

constexpr int Width = 540, Height = 1170;

int Difference(Tests::Rgb a, Tests::Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// The level laid out in-process on a screen of the window's size, for its camera.
class LevelOnScreen {
public:
    explicit LevelOnScreen(int number) {
        std::string error;
        level = LoadLevelFile(std::string(STRONGBOX_SOURCE_DIR) + "/Assets/Levels/" + LevelFileName(number), &error);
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

// Level 5's key at 5,15 is blocked (a key stands ahead of it): the tap at 0.6 s is refused.
TEST(FeedbackShot, ARefusedTapPopsThePadlockHighOverTheBlockedKey) {
    SKIP_WITHOUT_WINDOW();
    LevelOnScreen level(5);
    Tests::Shot before("refused-tap-before"), during("refused-tap");
    ASSERT_TRUE(before.Take("--scene \"Level 5\" --seconds 0.55")) << before.Log();
    ASSERT_TRUE(during.Take("--scene \"Level 5\" --seconds 0.78 --taps \"5,15\"")) << during.Log();
    // High over the key, where only the popped padlock reaches.
    const auto over = level.PixelOf({5.29f, Art::KeyTopY - 0.25f + Art::BlockedMark::PopRise + 0.2f, 15.0f - 0.27f});
    const int changed = ChangedAround(before.image, during.image, over, 8);
    during.Note("pixels changed round the popped padlock (17 x 17): " + std::to_string(changed));
    EXPECT_GT(changed, 60) << "the padlock does not show over the key";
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

}  // namespace
