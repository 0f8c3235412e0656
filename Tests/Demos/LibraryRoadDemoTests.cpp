/*
 * Boots the road-demo scene in an App and checks the board that AStar builds after a delay: from
 * the shipped level, from a small level file written to a temporary folder, and from a path that
 * cannot be read. Each test creates its App first and then runs it past the build delay before
 * looking at the children of the builder.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "Engine/Log/Log.h"
#include "Engine/Scene/App.h"
#include "Engine/Scene/SceneObject.h"
#include "Demos/DemoScenes.h"
#include "Scenes/StartupSettings.h"
#include "Demos/Road/AStar.h"
#include "Tests/Support/TempFolder.h"

using Engine::SceneObject;

namespace {

// The scene must be registered and one frame stepped before AStar::instance is read.
AStar* OpenRoadDemo(Engine::App& app, const std::string& levelData = {}) {
    Strongbox::StartupSettings settings;
    settings.firstScene = "road-demo";
    settings.levelData = levelData;
    EXPECT_TRUE(Strongbox::RegisterDemoScene(app, settings));
    app.StepFrames(1);
    return AStar::instance.Get();
}

}  // namespace

TEST(RoadDemo, ShippedLevelBuildsAFullBoardAndEveryElementLands) {
    Engine::App app;
    AStar* builder = OpenRoadDemo(app);
    ASSERT_NE(builder, nullptr);
    // Covers the build delay, the longest wait before a drop and the drop itself, plus 0.1 s, so
    // the last element is at rest.
    app.RunFor(AStar::BuildDelay + AStar::DropMaxWait + AStar::DropTime + 0.1);
    ASSERT_TRUE(builder->gridData);
    const int sx = builder->gridData->gridSizeX;
    const int sy = builder->gridData->gridSizeY;
    for (int x = 0; x < sx; ++x)
        for (int y = 0; y < sy; ++y) EXPECT_NE(builder->GridAt(x, y), nullptr) << x << "," << y;
    int elements = 0;
    for (Engine::Transform* child : builder->GetTransform().Children()) {
        SceneObject& o = child->GetSceneObject();
        EXPECT_TRUE(o.ActiveSelf()) << o.Name();
        EXPECT_NEAR(child->Position().y, 0.0f, 1e-5f) << o.Name();
        // Cells and road lines share this parent, so counting them would let a board without
        // elements pass.
        if (!o.GetComponent<Grid>() && o.Name() != "RoadLine") ++elements;
    }
    EXPECT_GT(elements, 0);
}

TEST(RoadDemo, LevelDataFileReplacesTheShippedLevel) {
    Tests::TempFolder folder;
    const std::string path = folder.Path() + "/tiny.json";
    std::ofstream(path) << R"({"gridSizeX": 3, "gridSizeY": 3, "grids": {"Items": [{"x": 1, "y": 1}]}})";
    Engine::App app;
    AStar* builder = OpenRoadDemo(app, path);
    app.RunFor(AStar::BuildDelay + 0.05);
    EXPECT_NE(builder->GridAt(1, 1), nullptr);
    // The file lists one cell, so a single child shows that nothing of the shipped level was
    // built.
    EXPECT_EQ(builder->GetTransform().ChildCount(), 1);
    EXPECT_TRUE(SceneObject::Find("Camera1"));
}

TEST(RoadDemo, AnUnreadableLevelFileIsReportedAndTheRoadStaysEmpty) {
    Engine::Log::Capture log;
    Engine::App app;
    AStar* builder = OpenRoadDemo(app, "/nonexistent/level.json");
    app.RunFor(AStar::BuildDelay + 0.05);
    EXPECT_EQ(builder->GetTransform().ChildCount(), 0);
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "/nonexistent/level.json"));
}
