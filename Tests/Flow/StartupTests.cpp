/*
 * Runs the start-up path from the splash through the loading bar to the level that the stored
 * progress selects, and checks what each scene leaves behind. The tests step the app by simulated
 * time, so their waits are sums of the splash's 0.2 s and the bar's configured length. Progress,
 * remote values and the manager instances are shared state: each test makes its ServicesContext
 * first, fills the store if it needs to, and only then builds the Startup that loads the first
 * scene. Window options add the shader warm-up, which can hold the loading scene open longer than
 * the bar does.
 */
#include <gtest/gtest.h>

#include "Engine/Services/ServicesContext.h"

#include "Engine/Audio/Audio.h"
#include "Scripts/Flow/ABManager.h"
#include "Scripts/Services/AudioManager.h"
#include "Scripts/Services/OptimizationManager.h"
#include "Engine/Render/Light.h"
#include "Scenes/WorldWarmUp.h"
#include "Tests/Flow/FlowFixture.h"

using namespace FlowTests;

namespace {

// The game's own start-up scenes in front of the test levels.
struct Startup {
    App app;
    explicit Startup(const std::string& remoteJson, AppOptions options = {}) : app(options) {
        // The remote values must be in place before the first scene loads, since they set the
        // level order and the bar's length.
        RemoteConfig::LoadFromText(remoteJson);
        app.AddScene(StartupScenes::SplashSceneName, StartupScenes::BuildSplash);
        app.AddScene(StartupScenes::LoadingSceneName, StartupScenes::BuildLoading);
        // All six levels share one winnable layout, so only the scene name tells which one was
        // loaded.
        for (int n = 1; n <= 6; ++n)
            app.AddScene("Level " + std::to_string(n), [](Scene& s) { PlayableLevel::Build(s, WinnableLevel()); });
        // Index 0 is the splash, the first scene added above.
        app.LoadScene(0);
    }
    // The remote values are global and would otherwise carry over into the next test.
    ~Startup() { RemoteConfig::Clear(); }
    const std::string& Name() { return app.ActiveScene().Name(); }
};

// Commas separate bundles and underscores the levels in one: [1, 2, 3], [4, 5] and [6].
constexpr const char* TwoSecondBar = R"({"levels": "1_2_3,4_5,6", "is_level_bundle_system_on": true,
                                         "loadingSceneDelayTime": 2.0})";

}  // namespace

TEST(Startup, SplashThenTheLoadingBarThenTheSavedLevel) {
    ServicesContext services;
    Startup s(TwoSecondBar);
    s.app.StepFrames(1);
    EXPECT_EQ(s.Name(), "Splash");
    // With the single frame above this makes 0.2 s in all, the last moment the splash is still
    // expected; two more frames must bring the loading scene.
    s.app.RunFor(0.2 - 1.0 / 60);
    EXPECT_EQ(s.Name(), "Splash");
    s.app.StepFrames(2);
    ASSERT_EQ(s.Name(), "GameScene");
    auto* bar = s.app.ActiveScene().FindObject("LoadingBar")->GetComponent<Slider>();
    s.app.RunFor(1.0);
    EXPECT_GT(bar->Value(), 0.5f) << "halfway through, with the default easing ahead of linear";
    EXPECT_LT(bar->Value(), 1.0f);
    // About 1.95 s into the 2 s bar the loading scene must still be there; the next 0.1 s crosses
    // the end.
    s.app.RunFor(0.95);
    EXPECT_EQ(s.Name(), "GameScene");
    s.app.RunFor(0.1);
    EXPECT_EQ(s.Name(), "Level 1") << "the level loads right after the bar is full";
    EXPECT_EQ(Analytics::Reports().size(), 1u);
    // The managers made on the way persist; the loading scene's copies removed themselves.
    EXPECT_TRUE(ABManager::Instance->GetSceneObject().IsPersistent());
    EXPECT_TRUE(ScenesManager::Instance->GetSceneObject().IsPersistent());
    EXPECT_TRUE(AudioManager::Instance->GetSceneObject().IsPersistent());
    EXPECT_TRUE(OptimizationManager::Instance->GetSceneObject().IsPersistent());
    // The four managers checked above are the only persistent roots, so a duplicate left by the
    // loading scene would raise the count.
    EXPECT_EQ(s.app.PersistentScene().Roots().size(), 4u);
}

// Stage 1 of [4, 5] goes back to stage 0, so level 4 loads and the stored stage becomes 0. The
// total of played levels drops with it from 5 to 4, while the displayed total stays 2 because the
// bundle is the same.
TEST(Startup, AStartMidBundleResumesAtTheBundlesFirstStage) {
    ServicesContext services;
    Store::SetInt("LevelIndex", 4);  // level 5, stage 1 of [4, 5]
    Store::SetInt("groupLevelIndex", 1);
    Store::SetInt("totalPlayedLevel", 5);
    Store::SetInt("totalPlayedLevelToDisplay", 2);
    Startup s(TwoSecondBar);
    // Longer than the splash and the bar together, about 2.2 s.
    s.app.RunFor(3.0);
    EXPECT_EQ(s.Name(), "Level 4");
    EXPECT_EQ(LevelManager::Instance->totalPlayedLevel, 4);
    EXPECT_EQ(LevelManager::Instance->totalPlayedLevelToDisplay, 2);
    EXPECT_EQ(Store::GetInt("groupLevelIndex", -1), 0);
}

// In a window the loading bar hides one of each thing a level draws, made one a frame, so the
// driver compiles them there; they go with the loading scene, and a headless run makes none.
TEST(Startup, InAWindowTheLoadingScreenWarmsTheWorldUpBehindItsCanvas) {
    ServicesContext services;
    AppOptions window;
    window.headless = false;
    Startup s(TwoSecondBar, window);
    s.app.RunFor(0.25);
    ASSERT_EQ(s.Name(), "GameScene");
    auto* warmUp = s.app.ActiveScene().FindObject("WorldWarmUp")->GetComponent<WorldWarmUp>();
    ASSERT_TRUE(warmUp);
    EXPECT_EQ(warmUp->Made(), 0) << "the first frames build the shader programs";
    // About 1.45 s in all, so the warm-up has to finish while the 2 s bar is still filling.
    s.app.RunFor(1.2);
    EXPECT_TRUE(warmUp->Done());
    const Light* light = s.app.ActiveScene().FindObject("Directional Light")->GetComponent<Light>();
    ASSERT_TRUE(light);
    EXPECT_EQ(light->shadows, ShadowMode::Soft) << "back to the level's own shadows after the other kinds";
    // The pictures are drawn first, so the canvas's background covers them.
    const Transform& canvas = s.app.ActiveScene().FindObject("Canvas")->GetTransform();
    // Counts the unbroken run of pictures from the first child on; the child right after them must
    // be the background.
    int pictures = 0;
    while (pictures < canvas.ChildCount() && canvas.Child(pictures)->GetSceneObject().Name() == "WarmUpPicture") ++pictures;
    EXPECT_GT(pictures, 10);
    EXPECT_EQ(canvas.Child(pictures)->GetSceneObject().Name(), "Background");
    s.app.RunFor(1.0);
    ASSERT_EQ(s.Name(), "Level 1");
    EXPECT_EQ(s.app.PersistentScene().Roots().size(), 4u) << "nothing of the warm-up outlives its scene";
}

// A bar shorter than the warm-up (a slow device's frames) waits full until the warm-up is done.
TEST(Startup, AFullBarWaitsForTheWarmUp) {
    ServicesContext services;
    AppOptions window;
    window.headless = false;
    Startup s(R"({"levels": "1_2_3,4_5,6", "is_level_bundle_system_on": true, "loadingSceneDelayTime": 0.2})", window);
    // Splash and bar take about 0.4 s together, so by now the bar is full and only the warm-up
    // keeps the scene open.
    s.app.RunFor(0.6);
    ASSERT_EQ(s.Name(), "GameScene");
    auto* warmUp = s.app.ActiveScene().FindObject("WorldWarmUp")->GetComponent<WorldWarmUp>();
    ASSERT_TRUE(warmUp);
    EXPECT_FALSE(warmUp->Done());
    while (s.Name() == "GameScene" && !warmUp->Done()) s.app.StepFrames(1);
    // The loop also ends if the scene changes early, and this check tells the two endings apart.
    EXPECT_EQ(s.Name(), "GameScene") << "the level came before the warm-up was done";
    // Once the warm-up is done, the level has three frames to appear.
    s.app.StepFrames(3);
    EXPECT_EQ(s.Name(), "Level 1");
}

// Startup gets default options here, which run headless, and 0.5 s lands inside the loading scene,
// after the splash and well before the bar is full.
TEST(Startup, AHeadlessLoadingScreenWarmsNothingUp) {
    ServicesContext services;
    Startup s(TwoSecondBar);
    s.app.RunFor(0.5);
    ASSERT_EQ(s.Name(), "GameScene");
    EXPECT_EQ(s.app.ActiveScene().FindObject("WorldWarmUp"), nullptr);
}
