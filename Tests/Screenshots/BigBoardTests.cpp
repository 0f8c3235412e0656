// Room to see a big board: on a 540-wide screen every shipped level's keys are at least 46 px
// wide and their numbers at least 18 px tall (measured on screen through the level's camera,
// in-process), and a 10-column board runs nearly edge to edge in the real window while its safe
// and locks stand smaller than a small level's.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Render/Camera.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/TextMesh.h"
#include "Engine/Scene/App.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/SceneObject.h"
#include "Scenes/LevelData.h"
#include "Scenes/PlayableLevel.h"
#include "Scenes/Art/Meshes.h"
#include "Scripts/Gameplay/Key.h"
#include "Tests/Screenshots/Shot.h"

namespace {

using Engine::Vec3;

constexpr int Width = 540, Height = 1170;

struct Sizes {
    float keyWidth = 1e9f, numberHeight = 1e9f, safeHeight = 0.0f;
};

Vec3 OnScreen(Vec3 world) { return Engine::Camera::Main()->WorldToScreenPoint(world); }

// The smallest key and number of a level laid out at the window's size, and its safe's height.
Sizes Measure(const LevelData& level) {
    Engine::App app{{1.0 / 60.0, Width, Height, true}};
    {
        Engine::BuildScope build;
        PlayableLevel::Build(app.ActiveScene(), level);
    }
    app.StepFrames(1);
    Sizes s;
    Engine::SceneObject* board = app.ActiveScene().FindObject("Board");
    for (Key* key : board->GetComponentsInChildren<Key>()) {
        auto* renderer = key->_meshRenderer.Get();
        if (!renderer || !key->valueText) continue;
        const Engine::Transform& t = key->GetTransform();
        // The body's face, edge to edge (its dark outline not counted).
        const float half = Art::KeyWidth / 2;
        s.keyWidth = std::min(s.keyWidth, OnScreen(t.TransformPoint({half, Art::KeyTopY, 0})).x -
                                              OnScreen(t.TransformPoint({-half, Art::KeyTopY, 0})).x);
        // The number lies on the face: its cap height runs along the text's own up.
        const Engine::Transform& text = key->valueText->GetTransform();
        const float cap = key->valueText->size / 2;
        s.numberHeight = std::min(s.numberHeight, std::abs(OnScreen(text.TransformPoint({0, cap, 0})).y -
                                                           OnScreen(text.TransformPoint({0, -cap, 0})).y));
    }
    if (Engine::SceneObject* safe = app.ActiveScene().FindObject("SafeBox"))
        for (auto* r : safe->GetComponentsInChildren<Engine::MeshRenderer>()) {
            const Vec3 lo = r->mesh->BoundsMin(), hi = r->mesh->BoundsMax();
            const float h = OnScreen(r->GetTransform().TransformPoint({0, hi.y, lo.z})).y - OnScreen(r->GetTransform().TransformPoint({0, lo.y, lo.z})).y;
            s.safeHeight = std::max(s.safeHeight, h);
        }
    return s;
}

std::optional<LevelData> Level(int n) {
    return LoadLevelFile(fmt::format("{}/Assets/Levels/level_{:03}.json", STRONGBOX_SOURCE_DIR, n));
}

TEST(BigBoard, EveryLevelsKeysAndNumbersAreLargeEnoughOnA540WideScreen) {
    Tests::Shot notes("big-boards");
    Sizes smallest;
    std::string widthAt, numberAt;
    for (const auto& e : std::filesystem::directory_iterator(std::string(STRONGBOX_SOURCE_DIR) + "/Assets/Levels")) {
        if (e.path().extension() != ".json") continue;
        const auto level = LoadLevelFile(e.path().string());
        ASSERT_TRUE(level) << e.path();
        const Sizes s = Measure(*level);
        if (s.keyWidth < smallest.keyWidth) smallest.keyWidth = s.keyWidth, widthAt = e.path().filename().string();
        if (s.numberHeight < smallest.numberHeight) smallest.numberHeight = s.numberHeight, numberAt = e.path().filename().string();
    }
    notes.Note(fmt::format("smallest key: {:.1f} px wide ({}); smallest number: {:.1f} px tall ({})", smallest.keyWidth, widthAt,
                           smallest.numberHeight, numberAt));
    EXPECT_GE(smallest.keyWidth, 46.0f) << widthAt;
    EXPECT_GE(smallest.numberHeight, 18.0f) << numberAt;
}

TEST(BigBoard, AWideBoardRunsEdgeToEdgeWithASmallerSafe) {
    const Sizes wide = Measure(*Level(150)), narrow = Measure(*Level(5));
    EXPECT_LT(wide.safeHeight, 0.8f * narrow.safeHeight) << "the safe stands as large beside a 10-column board";
    SKIP_WITHOUT_WINDOW();
    Tests::Shot shot("big-board");
    ASSERT_TRUE(shot.Take("--scene \"Level 150\" --seconds 0.6", {}, "540x1170x24")) << shot.Log();
    // Level 150's board: keys stand in its first and last columns (x 2 and 11) on row 16.
    Engine::App app{{1.0 / 60.0, Width, Height, true}};
    {
        Engine::BuildScope build;
        PlayableLevel::Build(app.ActiveScene(), *Level(150));
    }
    const float left = OnScreen({1.5f, 0.0f, 16.0f}).x, right = OnScreen({11.5f, 0.0f, 16.0f}).x;
    shot.Note(fmt::format("the board spans {:.0f} .. {:.0f} of 540 px", left, right));
    EXPECT_GT(right - left, 0.93f * Width);
}

}  // namespace
