// The game as a player sees it: the real binary in a window under Xvfb, playing the screenshot
// level (Tests/Screenshots/Assets) with scripted taps, saving a frame at a known moment. Each test
// checks what must be on it, at the places the level's own camera puts them: the same level is
// laid out here in-process on a screen of the window's size, so a key's face projects onto the
// pixel it covers in the picture. The pictures stay in build/screenshots for people to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "Engine/Render/Camera.h"
#include "Engine/Scene/App.h"
#include "Engine/Scene/Scene.h"
#include "Scenes/Art/Art.h"
#include "Scenes/LevelData.h"
#include "Scenes/LevelScene.h"
#include "Scenes/PlayableLevel.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/UI/NextButton.h"
#include "Scripts/UI/LevelFailGetMoveWithCoinButton.h"
#include "Scripts/UI/LevelFailTapToContinueButton.h"
#include "Scripts/UI/RestartButton.h"
#include "Scripts/UI/UIManager.h"
#include "Tests/Support/GameBinary.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Window/ScreenshotImage.h"

namespace {

using Engine::Color;
using Engine::Vec3;

constexpr int WindowWidth = 540;  // the window's default size, the game area without bars
constexpr int WindowHeight = 1170;
constexpr float TapGap = 0.4f;
// Where a key's face shows its own colour: the far left corner of the top, clear of every
// value's mark, the number, the padlock (near right) and the key in front.
constexpr float FaceCorner = 0.28f;

const std::string AssetsFolder = std::string(STRONGBOX_SOURCE_DIR) + "/Tests/Screenshots/Assets";

float Distance(Tests::Rgb a, Color b) {
    return std::hypot(a.r - b.r * 255.0f, a.g - b.g * 255.0f, a.b - b.b * 255.0f);
}

// The key colour the pixel is nearest to.
int NearestKeyColour(Tests::Rgb p) {
    int best = 0;
    for (int v = 1; v < Art::PaletteSize; ++v)
        if (Distance(p, Art::KeyColor(v)) < Distance(p, Art::KeyColor(best))) best = v;
    return best;
}

float Luminance(Tests::Rgb p) { return 0.299f * p.r + 0.587f * p.g + 0.114f * p.b; }

class ScreenshotTest : public testing::Test {
protected:
    void SetUp() override {
        if (!Tests::GameBinary) GTEST_SKIP() << "this build has no game binary";
        if (!Tests::HaveCommand("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
        std::string error;
        level = LoadLevelFile(AssetsFolder + "/Levels/level_001.json", &error);
        ASSERT_TRUE(level) << error;
        // The level as the binary lays it out, for its camera and its screens.
        Engine::BuildScope build;
        PlayableLevel::Build(app.ActiveScene(), *level);
    }

    // Plays the level in a window, tapping `taps`, and keeps the frame at `seconds`.
    Tests::ScreenshotImage Play(const std::string& name, const std::string& taps, double seconds) {
        const std::string bmp = Tests::ScreenshotPath(name + ".bmp");
        std::filesystem::remove(bmp);
        std::string command = "SDL_AUDIODRIVER=dummy " + std::string(Tests::Xvfb) + " \"" + Tests::GameBinary + "\" --data-dir \"" +
                              data.Path() + "\" --assets \"" + AssetsFolder + "\" --seconds " +
                              std::to_string(seconds) + " --screenshot \"" + bmp + "\"";
        if (!taps.empty()) command += " --taps \"" + taps + "\" --tap-gap " + std::to_string(TapGap);
        if (!fromStart) command += " --scene \"Level 1\"";
        command += " > \"" + data / "output.log" + "\" 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        if (Tests::HaveCommand("convert"))
            std::system(("convert \"" + bmp + "\" \"" + Tests::ScreenshotPath(name + ".png") + "\" >/dev/null 2>&1").c_str());
        Tests::ScreenshotImage image;
        EXPECT_TRUE(image.LoadBmp(bmp)) << bmp;
        return image;
    }

    // The pixel that a world point shows on, rows from the top as the picture has them.
    Tests::Rgb PixelOf(const Tests::ScreenshotImage& image, Vec3 world) {
        const Vec3 screen = Engine::Camera::Main()->WorldToScreenPoint(world);
        const int x = std::clamp(static_cast<int>(screen.x), 0, image.width - 1);
        const int y = std::clamp(image.height - 1 - static_cast<int>(screen.y), 0, image.height - 1);
        return image.At(x, y);
    }
    Tests::Rgb FaceOf(const Tests::ScreenshotImage& image, float x, float z, float height = 0.0f) {
        return PixelOf(image, {x - FaceCorner, Art::KeyTopY + height, z + FaceCorner});
    }

    // An interface element's rect in picture pixels: left, top, width, height.
    struct PixelRect {
        int x, y, width, height;
        Tests::Rgb At(const Tests::ScreenshotImage& image, float u, float v) const {
            return image.At(x + static_cast<int>(u * width), y + static_cast<int>(v * height));
        }
    };
    template <class T>
    PixelRect RectOf(const Engine::Ref<Engine::SceneObject>& screen) {
        T* control = screen ? screen->GetComponentInChildren<T>(true) : nullptr;
        EXPECT_NE(control, nullptr);
        Vec3 c[4];
        control->template GetComponent<Engine::RectTransform>()->WorldCorners(c);
        return {static_cast<int>(c[1].x), WindowHeight - static_cast<int>(c[1].y), static_cast<int>(c[2].x - c[1].x),
                static_cast<int>(c[1].y - c[0].y)};
    }

    Engine::App app{{1.0 / 60.0, WindowWidth, WindowHeight, true}};
    bool fromStart = false;  // through the splash and loading scenes, as a player starts
    std::optional<LevelData> level;
    Tests::TempFolder data;
};

TEST_F(ScreenshotTest, LevelStartShowsEveryFrontKeyInItsColourAndBlockedKeysLoweredAndDimmed) {
    const Tests::ScreenshotImage image = Play("level-start", "", 1.2);
    ASSERT_EQ(image.width, WindowWidth);
    ASSERT_EQ(image.height, WindowHeight);
    for (const LevelCell& c : level->cells) {
        if (!c.key || c.z != LevelData::LastPlayedRow) continue;
        const Tests::Rgb face = FaceOf(image, c.x, c.z);
        EXPECT_EQ(NearestKeyColour(face), *c.key) << "front key at " << c.x << "," << c.z << " shows "
                                                  << int(face.r) << "," << int(face.g) << "," << int(face.b);
    }
    // A key blocked from the start sits lower (its face 0.25 down) in a darker shade of its colour.
    int blocked = 0;
    for (const LevelCell& c : level->cells) {
        if (!c.key || c.z != LevelData::LastPlayedRow - 2) continue;
        const Tests::Rgb face = FaceOf(image, c.x, c.z, -0.25f);
        const Color free = Art::KeyColor(*c.key);
        EXPECT_LT(Luminance(face), 0.8f * 255.0f * (0.299f * free.r + 0.587f * free.g + 0.114f * free.b))
            << "blocked key at " << c.x << "," << c.z;
        ++blocked;
    }
    EXPECT_GT(blocked, 0);
}

TEST_F(ScreenshotTest, ThreeEqualKeysMergeIntoTheNextValueInTheFirstSlot) {
    // Three 1s from the front row; their merge makes a 2 (Brown), which no goal asks for.
    const Tests::ScreenshotImage image = Play("level-after-merge", "3,16;4,16;8,16", 3.6);
    const float firstSlotX = LevelScene::RowCentreX - (level->mergeSlots - 1) * 0.5f;
    const Tests::Rgb merged = FaceOf(image, firstSlotX, 18.88f);
    EXPECT_EQ(NearestKeyColour(merged), 2) << int(merged.r) << "," << int(merged.g) << "," << int(merged.b);
    // The slot after it stands empty: the pad's light top shows, no key colour.
    const Tests::Rgb empty = PixelOf(image, {firstSlotX + 1.0f, 0.0f, 18.88f});
    EXPECT_GT(Luminance(empty), 150.0f);
    // The taken cells are open floor now.
    for (float x : {3.0f, 4.0f, 8.0f}) EXPECT_GT(Luminance(PixelOf(image, {x, 0.0f, 16.0f})), 170.0f) << x;
}

// The winning taps: the 4 and the 6 of the front row fly to their locks, the safe opens and the
// win screen comes up over the dimmed level. Taken once the confetti has fallen.
TEST_F(ScreenshotTest, WinningOpensTheSafeAndShowsTheWinScreenWithItsNextButton) {
    fromStart = true;
    const PixelRect next = RectOf<NextButton>(UIManager::Instance->winParent);
    const Tests::ScreenshotImage image = Play("win-screen", "6,16;7,16", 11.0);
    // The button's green face, left of its label, and the white panel round it.
    const Tests::Rgb face = next.At(image, 0.1f, 0.5f);
    EXPECT_GT(face.g, face.r + 40) << int(face.r) << "," << int(face.g) << "," << int(face.b);
    EXPECT_GT(face.g, face.b + 40);
    const Tests::Rgb panel = image.At(next.x - 30, next.y - 40);
    EXPECT_GT(Luminance(panel), 235.0f) << "the panel behind the button";
    // Won on the first try: all three stars gold.
    for (const auto& star : UIManager::Instance->winStars) {
        Vec3 c[4];
        star->Rect()->WorldCorners(c);
        const Tests::Rgb gold = image.At(static_cast<int>((c[0].x + c[2].x) / 2), WindowHeight - static_cast<int>((c[0].y + c[2].y) / 2));
        EXPECT_GT(gold.r, gold.b + 120) << int(gold.r) << "," << int(gold.g) << "," << int(gold.b);
        EXPECT_GT(gold.g, gold.b + 80);
    }
    // The level behind the screen is dimmed: the board's cream floor reads dark.
    EXPECT_LT(Luminance(PixelOf(image, {3.0f, 0.0f, 12.0f})), 140.0f);
}

// Five keys of which no three match fill the row: it flashes red and the lose screen shows its
// restart button, and under it the coin continue (dimmed: no coins yet) and, by now, the grey
// "Skip level", both on the panel, clear of the board.
TEST_F(ScreenshotTest, AFullRowWithoutAMergeShowsTheLoseScreenWithItsRestartButton) {
    fromStart = true;
    const PixelRect restart = RectOf<RestartButton>(UIManager::Instance->loseParent);
    const PixelRect skip = RectOf<LevelFailTapToContinueButton>(UIManager::Instance->loseParent);
    const PixelRect continueOffer = RectOf<LevelFailGetMoveWithCoinButton>(UIManager::Instance->loseParent);
    const Tests::ScreenshotImage image = Play("lose-screen", "5,16;9,16;3,16;3,15;4,16", 8.0);
    const Tests::Rgb face = restart.At(image, 0.08f, 0.5f);
    EXPECT_GT(face.r, face.b + 100) << int(face.r) << "," << int(face.g) << "," << int(face.b);  // orange
    EXPECT_GT(face.g, face.b + 40);
    EXPECT_GT(Luminance(image.At(restart.x - 30, restart.y - 40)), 235.0f) << "the panel behind the button";
    EXPECT_GT(restart.width * restart.height, 2 * skip.width * skip.height) << "the restart is the largest action";
    const Tests::Rgb grey = skip.At(image, 0.06f, 0.5f);
    EXPECT_LT(std::abs(grey.r - grey.b), 30) << int(grey.r) << "," << int(grey.g) << "," << int(grey.b);
    EXPECT_GT(Luminance(grey), 150.0f) << "the skip shows, grey";
    const Tests::Rgb blue = continueOffer.At(image, 0.06f, 0.5f);
    EXPECT_GT(blue.b, blue.r + 40) << int(blue.r) << "," << int(blue.g) << "," << int(blue.b);
    // Both stand above the merge row, where the board's taps land.
    const Vec3 row = Engine::Camera::Main()->WorldToScreenPoint({6.5f, 0.0f, 18.88f});
    EXPECT_LT(skip.y + skip.height, WindowHeight - static_cast<int>(row.y) - 40);
    EXPECT_LT(continueOffer.y + continueOffer.height, WindowHeight - static_cast<int>(row.y) - 40);
}

}  // namespace
