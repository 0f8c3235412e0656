// The level camera and the scene light: the fit of the orthographic size to the screen's shape
// (and that it keeps the board's framing), the shake through the noise stage, the sound coming
// back on focus, and the shadows going on a device found slow.
#include <gtest/gtest.h>

#include "Engine/Audio/Audio.h"
#include "Engine/Log/Log.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/RenderSystem.h"
#include "Engine/Render/Screen.h"
#include "Scripts/Services/CameraAdjuster.h"
#include "Scripts/Services/CameraController.h"
#include "Scripts/Services/OptimizationManager.h"
#include "Scripts/Services/SceneLight.h"
#include "Tests/Flow/FlowFixture.h"

using namespace FlowTests;

namespace {

constexpr double Step = 1.0 / 60;

AppOptions Screen(int width, int height) {
    AppOptions options;
    options.screenWidth = width;
    options.screenHeight = height;
    return options;
}

TEST(CameraAdjuster, FitsTheSizeToTheSquareOfTheAspectRatio) {
    struct Case {
        int width, height;
        float size;
    };
    for (const Case& c : {Case{1440, 3120, 11.0f}, Case{1080, 1920, 7.407f}, Case{1080, 2400, 11.571f}, Case{1080, 2340, 11.0f}}) {
        App app(Screen(c.width, c.height));
        app.AddScene("Camera", [](Scene&) {
            SceneObject* o = SceneObject::Create("Main Camera");
            o->AddComponent<Camera>()->orthographicSize = 3.0f;
            o->AddComponent<CameraAdjuster>();
        });
        app.LoadScene(0);
        Log::Capture capture;
        app.Frame(Step);
        const float a = static_cast<float>(c.width) / c.height;
        EXPECT_NEAR(Camera::Main()->orthographicSize, c.size, 2e-3f) << c.width << " x " << c.height;
        ASSERT_EQ(capture.Lines().size(), 3u);
        EXPECT_EQ(capture.Lines()[0].text, fmt::format("{}", a));
        EXPECT_EQ(capture.Lines()[1].text, fmt::format("{}", CameraAdjuster::BaseAspectRatio / a));
        EXPECT_EQ(capture.Lines()[2].text, fmt::format("{}", (CameraAdjuster::BaseAspectRatio / a) * (CameraAdjuster::BaseAspectRatio / a)));
    }
}

// The fit at start and the builder's framing of the board agree on what the player sees.
TEST(CameraAdjuster, KeepsTheFramingTheLevelWasBuiltWith) {
    for (auto [width, height] : {std::pair{1080, 2340}, std::pair{540, 1170}, std::pair{1080, 1920}}) {
        App app(Screen(width, height));
        float framed = 0.0f;
        Vec3 framedAt{0};
        app.AddScene("Level 1", [&](Scene& scene) {
            PlayableLevel::Build(scene, WinnableLevel());
            Camera* built = scene.FindObject("Main Camera")->GetComponent<Camera>();
            framed = built->orthographicSize;
            framedAt = built->GetTransform().Position();
        });
        app.LoadScene(0);
        app.Frame(Step);
        Camera* camera = Camera::Main();
        ASSERT_NE(camera->GetComponent<CameraAdjuster>(), nullptr);
        EXPECT_NEAR(camera->orthographicSize, framed, framed * 1e-5f) << width << " x " << height;
        EXPECT_EQ(camera->GetTransform().Position(), framedAt);
    }
}

TEST(CameraController, ADelayedShakeRaisesTheGainForAFifthOfASecondAndMovesTheCamera) {
    FlowRun run(Bundles);
    run.Play();
    run.RunFor(0.3);  // the noise stage is found 0.2 s in
    CameraController& controller = *CameraController::Instance;
    ASSERT_TRUE(controller._myNoiseProfile);
    CameraNoise& noise = *controller._myNoiseProfile;
    Transform& camera = Camera::Main()->GetTransform();
    const Vec3 rest = camera.Position();

    controller.StartRoutine(controller.StartCameraShakeProcess(0.5f));
    const double started = run.Now();
    double raised = -1, dropped = -1;
    float furthest = 0.0f, furthestPx = 0.0f;
    const Vec3 restTarget = rest + camera.Forward() * 10.0f;
    const Vec2 restPx = Vec2(Camera::Main()->WorldToScreenPoint(restTarget));
    while (run.Now() - started < 1.2) {
        run.app.Frame(Step);
        const double t = run.Now() - started;
        if (noise.amplitudeGain > 0 && raised < 0) raised = t;
        if (raised >= 0 && noise.amplitudeGain == 0 && dropped < 0) dropped = t;
        if (noise.amplitudeGain > 0) {
            furthest = std::max(furthest, glm::length(camera.Position() - rest));
            furthestPx = std::max(furthestPx, glm::length(Vec2(Camera::Main()->WorldToScreenPoint(restTarget)) - restPx));
        }
    }
    EXPECT_NEAR(raised, 0.5, Step + 1e-6);
    EXPECT_NEAR(dropped - raised, 0.2, Step + 1e-6);
    EXPECT_GT(furthest, 0.02f) << "the gain moves the camera";
    // A point ahead of the camera at rest moves on the screen by more than a few pixels.
    EXPECT_GT(furthestPx, 0.004f * Engine::Screen::Height()) << "the shake shows: " << furthestPx << " px";
    EXPECT_EQ(camera.Position(), rest) << "and it comes back exactly";
}

TEST(CameraController, RegainedFocusResumesTheSoundAtFullVolumeWhateverTheSwitch) {
    FlowRun run(Bundles);
    run.Play();
    run.Levels().isAudio = false;
    AudioListener::SetVolume(0.3f);
    run.app.SetFocus(false);
    EXPECT_TRUE(AudioListener::Paused());
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.3f) << "losing focus changes no volume";
    run.app.SetFocus(true);
    EXPECT_FALSE(AudioListener::Paused());
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 1.0f);
    AudioListener::SetVolume(0.5f);
    CameraController::Instance->OnAdClosed();
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 1.0f);
}

Light* SceneLightOf(App& app) {
    SceneObject* o = app.ActiveScene().FindObject("Directional Light");
    return o ? o->GetComponent<Light>() : nullptr;
}

// A slow verdict, stored or found now, takes the shadows 0.1 s into the next scene unless the
// player turned them back on; only a run that measured the device slow itself draws the world
// at a lower resolution, so one slow start never blurs every later session.
TEST(SceneLight, ShadowsFollowTheVerdictAndTheSwitchAndTheResolutionTheRateMeasuredNow) {
    struct Case {
        const char* name;
        bool storedSlow, slowNow;
        int shadowsSwitch;  // -1: never touched
        ShadowMode shadows;
        float scale;
    };
    const Case cases[] = {
        {"a fast device", false, false, -1, ShadowMode::Soft, 1.0f},
        {"slow in an earlier run", true, false, -1, ShadowMode::None, 1.0f},
        {"slow in an earlier run, shadows switched on", true, false, 1, ShadowMode::Soft, 1.0f},
        {"slow now", false, true, -1, ShadowMode::None, OptimizationManager::SlowWorldScale},
        {"a fast device, shadows switched off", false, false, 0, ShadowMode::None, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store::Close();
        if (c.storedSlow) Store::SetInt(OptimizationManager::StoreKey, 1);
        if (c.shadowsSwitch >= 0) Store::SetInt(OptimizationManager::ShadowsKey, c.shadowsSwitch);
        FlowRun run(Bundles, {}, /*keepStore=*/true);
        if (c.slowNow) {
            OptimizationManager::Instance->lastFPSValues.fill(15.0f);
            OptimizationManager::Instance->CheckFPSValues();
        }
        run.Play();
        Light* light = SceneLightOf(run.app);
        ASSERT_NE(light, nullptr);
        run.RunFor(0.1 - Step);
        EXPECT_EQ(light->shadows, ShadowMode::Soft);
        run.RunFor(2 * Step);
        EXPECT_EQ(light->shadows, c.shadows);
        EXPECT_FLOAT_EQ(run.app.GetSystem<RenderSystem>().settings.sceneScale, c.scale);
        EXPECT_EQ(Store::GetInt(OptimizationManager::StoreKey, 0), c.storedSlow || c.slowNow ? 1 : 0);
    }
}

// The settings switch brings the shadows back at once, in the scene being played.
TEST(SceneLight, TheSettingsSwitchTurnsShadowsBackOnAtOnce) {
    Store::Close();
    Store::SetInt(OptimizationManager::StoreKey, 1);
    FlowRun run(Bundles, {}, /*keepStore=*/true);
    run.Play();
    run.RunFor(0.2);
    Light* light = SceneLightOf(run.app);
    ASSERT_EQ(light->shadows, ShadowMode::None);
    auto* toggle = run.Control<Toggle>("ShadowsToggle");
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->IsOn());
    toggle->SetIsOn(true);
    EXPECT_EQ(light->shadows, ShadowMode::Soft);
    EXPECT_EQ(Store::GetInt(OptimizationManager::ShadowsKey, -1), 1);
}

TEST(SceneLight, TheSceneRunningWhenTheVerdictComesKeepsItsShadows) {
    FlowRun run(Bundles);
    run.Play();
    run.RunFor(0.5);
    OptimizationManager& watchdog = *OptimizationManager::Instance;
    watchdog.lastFPSValues.fill(15.0f);
    watchdog.CheckFPSValues();
    run.RunFor(0.5);
    EXPECT_EQ(SceneLightOf(run.app)->shadows, ShadowMode::Soft);
    run.Scenes().LoadScene();
    run.RunFor(0.2);
    EXPECT_EQ(SceneLightOf(run.app)->shadows, ShadowMode::None);
}

}  // namespace
