/*
 * Tests how a trail gathers and drops points, first by calling Record with made-up times, then
 * through app frames. Points are added as the object moves and expire by age, and the expiry goes
 * on when emitting is off.
 */
#include <gtest/gtest.h>

#include "Engine/Render/RenderSystem.h"
#include "Engine/Render/TrailRenderer.h"
#include "Engine/Scene/App.h"
#include "Engine/Scene/SceneObject.h"

using namespace Engine;

namespace {

class TrailRendererTest : public ::testing::Test {
protected:
    // Must stay above trail, whose initialiser creates a scene object and needs the app to exist.
    App app;
    TrailRenderer* trail = SceneObject::Create("Key")->AddComponent<TrailRenderer>();
};

TEST_F(TrailRendererTest, RecordsAPointOnlyAfterMovingFurtherThanTheMinimumDistance) {
    trail->minVertexDistance = 0.1f;
    trail->time = 10.0f;
    Transform& t = trail->GetTransform();
    trail->Record(0.0);
    t.localPosition.x = 0.05f;
    trail->Record(0.1);
    EXPECT_EQ(trail->Points().size(), 1u);
    // The distance is measured from the last recorded point at 0, not from the skipped position at
    // 0.05.
    t.localPosition.x = 0.2f;
    trail->Record(0.2);
    ASSERT_EQ(trail->Points().size(), 2u);
    EXPECT_EQ(trail->Points().back().position, Vec3(0.2f, 0, 0));
    EXPECT_DOUBLE_EQ(trail->Points().back().time, 0.2);
}

TEST_F(TrailRendererTest, PointsOlderThanTheTrailTimeExpireEvenAfterEmittingStops) {
    trail->time = 0.25f;
    Transform& t = trail->GetTransform();
    for (int frame = 0; frame < 30; ++frame) {  // half a second of moving one unit a frame
        t.localPosition.x += 1.0f;
        app.StepFrames(1);
    }
    // Only the last quarter second of points is left, newest last.
    ASSERT_FALSE(trail->Points().empty());
    // 0.25 s at 60 frames a second is 15 points; one either way allows for a point right at the
    // age limit.
    EXPECT_LE(trail->Points().size(), 16u);
    EXPECT_GE(trail->Points().size(), 14u);
    EXPECT_EQ(trail->Points().back().position.x, 30.0f);

    trail->emitting = false;
    t.localPosition.x += 1.0f;
    app.StepFrames(1);
    EXPECT_EQ(trail->Points().back().position.x, 30.0f);  // not recorded any more
    app.RunFor(0.3);
    EXPECT_TRUE(trail->Points().empty());
}

TEST_F(TrailRendererTest, SwitchingTheObjectOffClearsTheTrailAndStopsRecording) {
    app.StepFrames(1);
    EXPECT_EQ(trail->Points().size(), 1u);
    trail->GetSceneObject().SetActive(false);
    // Checked before another frame runs, so the clearing has to happen within SetActive itself.
    EXPECT_TRUE(trail->Points().empty());
    trail->GetTransform().localPosition.x = 5.0f;
    app.StepFrames(1);
    EXPECT_TRUE(trail->Points().empty());
    EXPECT_TRUE(app.GetSystem<RenderSystem>().Trails().empty());
}

}  // namespace
