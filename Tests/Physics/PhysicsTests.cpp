#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Scene/App.h"
#include "Engine/Scene/SceneObject.h"

using namespace Engine;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

BoxCollider* MakeBox(const char* name, Vec3 position, int layer = 0) {
    SceneObject* o = SceneObject::Create(name);
    o->GetTransform().localPosition = position;
    o->layer = layer;
    return o->AddComponent<BoxCollider>();
}

SphereCollider* MakeSphere(const char* name, Vec3 position, float radius) {
    SceneObject* o = SceneObject::Create(name);
    o->GetTransform().localPosition = position;
    auto* sphere = o->AddComponent<SphereCollider>();
    sphere->radius = radius;
    return sphere;
}

const Ray AlongZ{{0, 0, 0}, {0, 0, 1}};

}  // namespace

TEST(Physics, NearerColliderIsHitWhicheverRegisteredFirst) {
    for (bool nearFirst : {true, false}) {
        App app;
        BoxCollider* nearBox = nullptr;
        BoxCollider* farBox = nullptr;
        if (nearFirst) {
            nearBox = MakeBox("near", {0, 0, 5});
            farBox = MakeBox("far", {0, 0, 10});
        } else {
            farBox = MakeBox("far", {0, 0, 10});
            nearBox = MakeBox("near", {0, 0, 5});
        }
        auto ray = Physics::Raycast(AlongZ, 100.0f);
        ASSERT_TRUE(ray) << nearFirst;
        EXPECT_EQ(ray->collider, nearBox);
        EXPECT_NEAR(ray->distance, 4.5f, 1e-5f);
        ExpectNear(ray->point, {0, 0, 4.5f});
        ExpectNear(ray->normal, {0, 0, -1});

        auto sweep = Physics::SphereCast(AlongZ, 0.25f, 100.0f);
        ASSERT_TRUE(sweep);
        EXPECT_EQ(sweep->collider, nearBox);
        EXPECT_NEAR(sweep->distance, 4.25f, 1e-5f);
        ExpectNear(sweep->point, {0, 0, 4.5f});

        // The limit counts: the near box's face at 4.5 is out of reach of 4.4.
        EXPECT_FALSE(Physics::Raycast(AlongZ, 4.4f));
        EXPECT_EQ(Physics::Raycast({{0, 0, 7}, {0, 0, 1}}, 100.0f)->collider, farBox);
    }
}

TEST(Physics, LayerMaskPicksTheCollidersItNames) {
    App app;
    BoxCollider* cell = MakeBox("cell", {0, 0, 5}, 3);
    BoxCollider* wall = MakeBox("wall", {0, 0, 10}, 31);
    EXPECT_EQ(Physics::Raycast(AlongZ, 100.0f)->collider, cell);
    EXPECT_EQ(Physics::Raycast(AlongZ, 100.0f, LayerBit(31))->collider, wall);
    EXPECT_EQ(Physics::SphereCast(AlongZ, 0.3f, 100.0f, LayerBit(3) | LayerBit(31))->collider, cell);
    EXPECT_FALSE(Physics::Raycast(AlongZ, 100.0f, LayerBit(0) | LayerBit(4)));
    // A layer outside 0..31 is on no mask rather than undefined.
    cell->GetSceneObject().layer = 40;
    EXPECT_EQ(Physics::Raycast(AlongZ, 100.0f)->collider, wall);
}

TEST(Physics, OnlyEnabledCollidersOnActiveObjectsCount) {
    App app;
    SceneObject* parent = SceneObject::Create("parent");
    BoxCollider* nearBox = MakeBox("near", {0, 0, 5});
    nearBox->GetTransform().SetParent(&parent->GetTransform());
    BoxCollider* farBox = MakeBox("far", {0, 0, 10});

    nearBox->SetEnabled(false);
    EXPECT_EQ(Physics::Raycast(AlongZ, 100.0f)->collider, farBox);
    nearBox->SetEnabled(true);
    EXPECT_EQ(Physics::Raycast(AlongZ, 100.0f)->collider, nearBox);

    parent->SetActive(false);
    EXPECT_EQ(Physics::SphereCast(AlongZ, 0.2f, 100.0f)->collider, farBox);
    parent->SetActive(true);
    EXPECT_EQ(Physics::SphereCast(AlongZ, 0.2f, 100.0f)->collider, nearBox);

    // Destroyed: gone at once for casts, and really gone after the frame.
    SceneObject::Destroy(&nearBox->GetSceneObject());
    EXPECT_EQ(Physics::Raycast(AlongZ, 100.0f)->collider, farBox);
    app.StepFrames(1);
    EXPECT_EQ(Physics::Raycast(AlongZ, 100.0f)->collider, farBox);
    Component::Destroy(farBox);
    EXPECT_FALSE(Physics::Raycast(AlongZ, 100.0f));
}

TEST(Physics, EqualDistancesGoToTheColliderRegisteredFirst) {
    App app;
    BoxCollider* first = MakeBox("first", {0, 0, 5});
    BoxCollider* second = MakeBox("second", {0, 0, 5});
    EXPECT_EQ(Physics::Raycast(AlongZ, 100.0f)->collider, first);
    EXPECT_EQ(Physics::SphereCast(AlongZ, 0.4f, 100.0f)->collider, first);
    // Enabling again registers anew, behind the other.
    first->SetEnabled(false);
    first->SetEnabled(true);
    EXPECT_EQ(Physics::Raycast(AlongZ, 100.0f)->collider, second);
}

TEST(Physics, ShapesAlreadyTouchingTheStartAreSkipped) {
    App app;
    BoxCollider* around = MakeBox("around", {0, 0, 0});
    SphereCollider* grazed = MakeSphere("grazed", {0, 0.9f, 2}, 0.5f);
    BoxCollider* ahead = MakeBox("ahead", {0, 0, 10});
    // The ray starts inside `around`; the sphere of 0.5 starts overlapping `around` and, at
    // z = 2, passes through `grazed` too, but only `ahead` is met from outside.
    EXPECT_EQ(Physics::Raycast(AlongZ, 100.0f)->collider, ahead);
    EXPECT_EQ(Physics::SphereCast({{0, 0, 0.8f}, {0, 0, 1}}, 0.5f, 100.0f)->collider, grazed);
    EXPECT_EQ(Physics::SphereCast({{0, 0.6f, 2}, {0, 0, 1}}, 0.5f, 100.0f)->collider, ahead);
    EXPECT_EQ(Physics::Raycast({{0, 0, -5}, {0, 0, 1}}, 100.0f)->collider, around);
}

// A unit box at the origin swept by a sphere of 0.5. Its grown shape is rounded: a line that
// passes an edge or a corner more than 0.5 away misses, even inside the box grown to 2 x 2 x 2.
TEST(Physics, SphereCastAgainstABoxIsTheExactRoundedSweep) {
    constexpr float r = 0.5f;
    const float s = std::sqrt(0.5f);
    struct Case {
        const char* what;
        Ray ray;
        bool hits;
        float distance;
        Vec3 normal;
    };
    // Along z, 0.3 beyond the box in x and in y: 0.42 from the edge, so the corner's sphere.
    const float cornerDz = std::sqrt(r * r - 2 * 0.3f * 0.3f);
    const Vec3 cornerNormal = Vec3(0.3f, 0.3f, -cornerDz) / r;
    // Diagonally in the x-z plane, passing the edge at x = 0.5, z = -0.5 at 1.1 - 0.707 from it.
    const Vec3 diagonal = Vec3(1, 0, 1) * s;
    const Vec3 aside = Vec3(1, 0, -1) * s;
    const float edgeGap = 1.1f - s;
    const float edgeDistance = 7.0f - std::sqrt(r * r - edgeGap * edgeGap);
    const Case cases[] = {
        {"face", {{0.2f, 0.1f, -5}, {0, 0, 1}}, true, 4.0f, {0, 0, -1}},
        {"face from below", {{0.3f, -5, 0.4f}, {0, 1, 0}}, true, 4.0f, {0, -1, 0}},
        {"just inside the corner", {{0.8f, 0.8f, -5}, {0, 0, 1}}, true, 4.5f - cornerDz, cornerNormal},
        {"just outside the corner", {{0.9f, 0.9f, -5}, {0, 0, 1}}, false, 0, {}},
        {"diagonal onto the edge", {aside * 1.1f - diagonal * 7.0f, diagonal}, true, edgeDistance,
         glm::normalize(aside * edgeGap - diagonal * std::sqrt(r * r - edgeGap * edgeGap))},
        {"diagonal past the edge", {aside * 1.3f - diagonal * 7.0f, diagonal}, false, 0, {}},
        {"beside the face, beyond the radius", {{1.01f, 0, -5}, {0, 0, 1}}, false, 0, {}},
        {"moving away", {{0, 0, -5}, {0, 0, -1}}, false, 0, {}},
    };
    App app;
    BoxCollider* box = MakeBox("box", {0, 0, 0});
    for (const Case& c : cases) {
        auto hit = Physics::SphereCast(c.ray, r, 100.0f);
        ASSERT_EQ(hit.has_value(), c.hits) << c.what;
        if (!hit) continue;
        EXPECT_EQ(hit->collider, box);
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f) << c.what;
        ExpectNear(hit->normal, c.normal);
        // The contact lies on the box's surface, r behind the sphere's centre.
        ExpectNear(hit->point, c.ray.At(hit->distance) - hit->normal * r);
        const Vec3 p = glm::abs(hit->point);
        EXPECT_NEAR(std::max({p.x, p.y, p.z}), 0.5f, 1e-4f) << c.what;
    }
}

TEST(Physics, SphereSweptAgainstASphereStopsAtTheSumOfRadii) {
    App app;
    SphereCollider* ball = MakeSphere("ball", {0, 0, 10}, 1.0f);
    auto hit = Physics::SphereCast({{1, 0, 0}, {0, 0, 1}}, 0.5f, 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, ball);
    const float dz = std::sqrt(1.5f * 1.5f - 1.0f);
    EXPECT_NEAR(hit->distance, 10.0f - dz, 1e-4f);
    ExpectNear(hit->normal, Vec3(1, 0, -dz) / 1.5f);
    ExpectNear(hit->point, Vec3(0, 0, 10) + hit->normal);
    EXPECT_FALSE(Physics::SphereCast({{1.6f, 0, 0}, {0, 0, 1}}, 0.5f, 100.0f));

    // The radius follows the largest scale axis: 0.5 * 3 = 1.5, so a ray at 1.2 now hits.
    ball->radius = 0.5f;
    ball->GetTransform().localScale = {1, -3, 2};
    EXPECT_NEAR(Physics::Raycast({{1.2f, 0, 0}, {0, 0, 1}}, 100.0f)->distance, 10.0f - 0.9f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast({{1.6f, 0, 0}, {0, 0, 1}}, 100.0f));
}

TEST(Physics, BoxFollowsItsTransformsRotationScaleAndCentre) {
    App app;
    BoxCollider* box = MakeBox("box", {0, 0, 10});
    box->center = {0, 0, 1};
    Transform& t = box->GetTransform();
    t.localScale = {2, 1, 4};
    t.SetEulerAngles({0, 90, 0});
    // Local z (4 long, centre 4 along it) now runs along world x; local x (2 wide) along z.
    // World box: x in [2, 6], y in [-0.5, 0.5], z in [9, 11].
    auto hit = Physics::Raycast({{4, 0, 0}, {0, 0, 1}}, 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 9.0f, 1e-4f);
    ExpectNear(hit->normal, {0, 0, -1});
    hit = Physics::Raycast({{0, 0.4f, 10.9f}, {1, 0, 0}}, 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 2.0f, 1e-4f);
    ExpectNear(hit->normal, {-1, 0, 0});
    EXPECT_FALSE(Physics::Raycast({{0, 0.6f, 10}, {1, 0, 0}}, 100.0f));

    // A unit box turned 45 degrees presents an edge; right of it, its local +x face.
    box->center = {0, 0, 0};
    t.localScale = Vec3(1);
    t.localPosition = {0, 0, 0};
    t.SetEulerAngles({0, 45, 0});
    const float s = std::sqrt(0.5f);
    hit = Physics::Raycast({{0.2f, 0, -5}, {0, 0, 1}}, 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 5.0f + 0.2f - s, 1e-4f);
    ExpectNear(hit->normal, {s, 0, -s});

    // A parent's rotation and scale carry over.
    SceneObject* parent = SceneObject::Create("parent");
    parent->GetTransform().localScale = Vec3(3);
    parent->GetTransform().SetEulerAngles({0, -45, 0});
    t.SetParent(&parent->GetTransform(), false);
    t.localPosition = {0, 0, 2};
    hit = Physics::Raycast({{-5, 0, 0}, {1, 0, 0}}, 100.0f);
    ASSERT_FALSE(hit);  // the box sits off the x axis now
    const Vec3 centre = t.Position();
    hit = Physics::Raycast({{centre.x, 0, centre.z - 5}, {0, 0, 1}}, 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 5.0f - 1.5f, 1e-4f);
}

TEST(Physics, RayDirectionNeedNotBeUnitLength) {
    App app;
    MakeBox("box", {0, 0, 5});
    EXPECT_NEAR(Physics::Raycast({{0, 0, 0}, {0, 0, 3}}, 100.0f)->distance, 4.5f, 1e-5f);
    EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, {0, 0, 0}}, 100.0f));
    EXPECT_FALSE(Physics::Raycast(AlongZ, -1.0f));
}
