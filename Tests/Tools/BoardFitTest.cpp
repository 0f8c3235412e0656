// The largest shipped boards fit the portrait screen with keys a finger can read: on a
// 540 x 1170 screen every key of every shipped level is at least 40 px wide, through the camera
// the level scene frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Engine/Render/Camera.h"
#include "Scenes/Art/Materials.h"
#include "Scenes/Art/Meshes.h"
#include "Tests/Support/LevelRun.h"
#include "Tools/LevelCurve.h"
#include "Tools/LevelFile.h"

namespace Strongbox::Testing {
namespace {

constexpr float ReferenceWidth = 540.0f;
constexpr float MinKeyPixels = 40.0f;

TEST(BoardFit, EveryShippedKeyIsAtLeastFortyPixelsWideOnA540By1170Screen) {
    float narrowest = 1e9f;
    int narrowestLevel = 0;
    int widest = 0;
    for (int number = 1; number <= LevelCurve::LevelCount(); ++number) {
        std::string error;
        const auto level = LoadLevelFile(std::string(STRONGBOX_SOURCE_DIR) + "/Assets/Levels/" + LevelFile::NameFor(number) + ".json", &error);
        ASSERT_TRUE(level) << error;
        int minX = 99, maxX = -1;
        for (const LevelCell& c : level->cells) minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        // The camera frames the board by its width on the merge row's axis: the widest spans decide.
        const int span = std::max(int(6.5f - minX), maxX - 6);
        if (span < widest) continue;
        widest = span;
        TestLevels::LevelRun run(*level);
        // The game area has the portrait shape of 540 x 1170 at any resolution.
        const float scale = ReferenceWidth / static_cast<float>(run.App().ScreenWidth());
        const float half = (::Art::KeyWidth + 2 * ::Art::KeyOutlineWidth) / 2;
        const Engine::Camera* camera = Engine::Camera::Main();
        const float left = camera->WorldToScreenPoint({float(minX) - half, 0.0f, 16.0f}).x;
        const float right = camera->WorldToScreenPoint({float(minX) + half, 0.0f, 16.0f}).x;
        if ((right - left) * scale < narrowest) narrowest = (right - left) * scale, narrowestLevel = number;
    }
    EXPECT_GE(narrowest, MinKeyPixels) << "level " << narrowestLevel;
}

}  // namespace
}  // namespace Strongbox::Testing
