/*
 * Checks the camera's conversions between world points, screen pixels and rays, and how the main
 * camera is chosen. The conversions are compared with transform axes, with each other and with the
 * projection and view matrices, so picking and drawing must agree on the same pixel. Most cases
 * use a tall screen, where a mix-up of width and height would show. Pixels count from the bottom
 * left, and the z of a screen point is the depth along the camera's forward axis.
 */
#include <gtest/gtest.h>

#include "Engine/Render/Camera.h"
#include "Engine/Render/Screen.h"
#include "Engine/Scene/App.h"
#include "Engine/Scene/SceneObject.h"

using namespace Engine;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// A 1000 x 2000 pixel screen: aspect 0.5.
AppOptions TallScreen() {
    AppOptions options;
    options.screenWidth = 1000;
    options.screenHeight = 2000;
    return options;
}

// The App must already exist when this is called, as every test here creates it first. Angles are
// in degrees.
Camera* MakeCamera(const char* name, Vec3 position, Vec3 euler) {
    SceneObject* o = SceneObject::Create(name);
    o->GetTransform().localPosition = position;
    o->GetTransform().SetEulerAngles(euler);
    return o->AddComponent<Camera>();
}

// The pixel position the render matrices give a world point.
Vec2 PixelsThroughMatrices(const Camera& camera, Vec3 world) {
    // Dividing by w applies the perspective. The result runs from -1 to 1 across the screen, so
    // halving and adding 0.5 brings it to 0 to 1 before scaling: 0, 0 lands on pixel 500, 1000 of
    // the tall screen.
    const Vec4 clip = camera.ProjectionMatrix() * camera.ViewMatrix() * Vec4(world, 1.0f);
    const Vec2 ndc = Vec2(clip) / clip.w;
    return (ndc * 0.5f + 0.5f) * Vec2(Screen::Width(), Screen::Height());
}

}  // namespace

TEST(Camera, OrthographicRaysRunAlongForwardFromTheNearPlane) {
    App app(TallScreen());
    Camera* camera = MakeCamera("camera", {3, 10, -2}, {60, 30, 0});
    camera->orthographicSize = 4.0f;
    camera->nearClip = 0.3f;
    const Transform& t = camera->GetTransform();

    // The middle of a 1000 x 2000 screen, so the ray has no sideways offset and starts 0.3 ahead
    // of the camera.
    const Ray centre = camera->ScreenPointToRay({500, 1000});
    ExpectNear(centre.direction, t.Forward(), 1e-5f);
    ExpectNear(centre.origin, t.Position() + t.Forward() * 0.3f);

    // The bottom-left pixel: half height 4, half width 4 * 0.5, the same direction.
    const Ray corner = camera->ScreenPointToRay({0, 0});
    ExpectNear(corner.direction, t.Forward(), 1e-5f);
    ExpectNear(corner.origin, t.Position() - t.Right() * 2.0f - t.Up() * 4.0f + t.Forward() * 0.3f);
}

TEST(Camera, ScreenAndWorldPointsRoundTrip) {
    for (bool orthographic : {true, false}) {
        // A new App for each projection, so the camera of the previous pass cannot take part.
        App app(TallScreen());
        // Turning about all three axes, with a slight roll, keeps the camera's axes off the
        // world's, so a swapped axis or sign cannot cancel out.
        Camera* camera = MakeCamera("camera", {4.4f, 10.4f, -2.5f}, {55, 10, 5});
        camera->orthographic = orthographic;
        camera->orthographicSize = 9.0f;
        camera->fieldOfView = 50.0f;
        const Vec3 points[] = {{0, 0, 0}, {6, 0.5f, 16}, {-3, 2, 4}, {9, -1, 1}};
        for (Vec3 p : points) {
            SCOPED_TRACE(testing::Message() << (orthographic ? "ortho " : "perspective ") << p.x
                                            << "," << p.y << "," << p.z);
            // The depth is measured along forward, not as the straight distance to the point.
            // ScreenToWorldPoint needs this same z to find its way back.
            const Vec3 s = camera->WorldToScreenPoint(p);
            EXPECT_NEAR(s.z, glm::dot(p - camera->GetTransform().Position(), camera->GetTransform().Forward()),
                        1e-3f);
            ExpectNear(camera->ScreenToWorldPoint(s), p);

            // The ray through that pixel passes through the point, ahead of its origin.
            const Ray ray = camera->ScreenPointToRay(Vec2(s));
            const float along = glm::dot(p - ray.origin, ray.direction);
            EXPECT_GT(along, 0.0f);
            ExpectNear(ray.At(along), p);

            // The render matrices put it on the same pixel.
            const Vec2 m = PixelsThroughMatrices(*camera, p);
            // The tolerance is in pixels here, wider than for the world positions above.
            EXPECT_NEAR(m.x, s.x, 0.05f);
            EXPECT_NEAR(m.y, s.y, 0.05f);
        }
    }
}

TEST(Camera, LookingDownShowsWorldXToTheRightAndZToTheTop) {
    for (bool orthographic : {true, false}) {
        SCOPED_TRACE(orthographic ? "ortho" : "perspective");
        App app(TallScreen());
        Camera* camera = MakeCamera("camera", {0, 10, 0}, {90, 0, 0});
        camera->orthographic = orthographic;
        camera->orthographicSize = 5.0f;

        const Vec3 below = camera->WorldToScreenPoint({0, 0, 0});
        // From a height of 10 straight down, the origin is at the centre of the screen with depth
        // 10.
        ExpectNear(below, {500, 1000, 10});
        const Vec3 east = camera->WorldToScreenPoint({1, 0, 0});
        const Vec3 north = camera->WorldToScreenPoint({0, 0, 1});
        EXPECT_GT(east.x, 500.0f);
        EXPECT_NEAR(east.y, 1000.0f, 1e-3f);
        EXPECT_NEAR(north.x, 500.0f, 1e-3f);
        EXPECT_GT(north.y, 1000.0f);
        if (orthographic) {
            // One unit of a half width of 2.5 is 0.4 of 500 pixels, so x is 700. Upwards it is 0.2
            // of 1000 pixels, so y is 1200: 200 pixels per unit both ways.
            EXPECT_NEAR(east.x, 500.0f + 1.0f / 2.5f * 500.0f, 1e-3f);  // half width 5 * 0.5
            EXPECT_NEAR(north.y, 1000.0f + 1.0f / 5.0f * 1000.0f, 1e-3f);
        }
        EXPECT_GT(PixelsThroughMatrices(*camera, {1, 0, 0}).x, 500.0f);
        EXPECT_GT(PixelsThroughMatrices(*camera, {0, 0, 1}).y, 1000.0f);
    }
}

TEST(Camera, MainIsTheEnabledCameraTaggedMainCameraElseTheFirstEnabled) {
    App app;
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* plain = MakeCamera("plain", {}, {});
    Camera* tagged = MakeCamera("tagged", {}, {});
    EXPECT_EQ(Camera::Main(), plain);
    // The tag is set after the camera was created and still counts, so the choice must follow the
    // current tag. Being disabled or on an inactive object rules a camera out, tagged or not.
    tagged->GetSceneObject().tag = "MainCamera";
    EXPECT_EQ(Camera::Main(), tagged);
    tagged->GetSceneObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), plain);
    plain->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    tagged->GetSceneObject().SetActive(true);
    EXPECT_EQ(Camera::Main(), tagged);
    // The frame step lets the destruction complete. The plain camera is still disabled, so no
    // camera is left to fall back on.
    SceneObject::Destroy(&tagged->GetSceneObject());
    app.StepFrames(1);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST(Camera, AspectFollowsTheScreenSize) {
    App app(TallScreen());
    Camera* camera = MakeCamera("camera", {}, {});
    EXPECT_FLOAT_EQ(camera->Aspect(), 0.5f);
    app.SetScreenSize(540, 1170);
    EXPECT_EQ(Screen::Width(), 540);
    EXPECT_EQ(Screen::Height(), 1170);
    EXPECT_FLOAT_EQ(camera->Aspect(), 540.0f / 1170.0f);
    // The top-right pixel sees orthographicSize up and orthographicSize * aspect right.
    const Vec3 corner = camera->ScreenToWorldPoint({540, 1170, 5});
    // The test sets neither projection nor size, so this also fixes the defaults: orthographic
    // with size 11. The width follows as 11 * 540 / 1170, about 5.08.
    ExpectNear(corner, {11.0f * 540.0f / 1170.0f, 11.0f, 5.0f});
}
