/*
 * Checks two components of the shapes demo by the values they write. ShapeControl places the parts
 * of a composite piece by orientation, so its tests start each part at a marker pose, call one of
 * its methods and compare the parts and the scale of the piece. ClippingPlane writes a plane
 * vector into its material as frames run, so its tests step the App before reading _Plane back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Log/Log.h"
#include "Engine/Render/Material.h"
#include "Engine/Scene/App.h"
#include "Engine/Scene/SceneObject.h"
#include "Demos/Shapes/ClippingPlane.h"
#include "Demos/Shapes/ShapeControl.h"

using Engine::SceneObject;
using Engine::Vec3;
using Engine::Vec4;

namespace {

// Where a part is and how large: what one shape call writes.
struct Pose {
    Vec3 position;
    Vec3 scale;
    bool operator==(const Pose&) const = default;
};

// Reads local values, so mirroring the piece through its own scale leaves part poses equal; the
// mirror is checked apart with PieceScale.
Pose PoseOf(const ShapeControl::Part& part) {
    const auto& t = part->GetTransform();
    return {t.localPosition, t.localScale};
}

// For scales reached by multiplying floats, where exact equality as used for the placed poses
// could fail on rounding.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-6f);
    EXPECT_NEAR(actual.y, expected.y, 1e-6f);
    EXPECT_NEAR(actual.z, expected.z, 1e-6f);
}

// A composite piece with every part as a child, each starting at a pose no table uses.
class ShapeControlTest : public ::testing::Test {
protected:
    // A part still at this pose after a call was not written by it, which is how the tests tell
    // skipped parts from placed ones.
    static constexpr Vec3 Untouched{7.0f, 7.0f, 7.0f};

    ShapeControlTest() {
        SceneObject* piece = SceneObject::Create("Piece");
        shape = piece->AddComponent<ShapeControl>();
        for (ShapeControl::Part ShapeControl::*member : AllParts()) {
            SceneObject* part = SceneObject::Create("part", &piece->GetTransform());
            part->GetTransform().localPosition = Untouched;
            part->GetTransform().localScale = Untouched;
            shape->*member = part;
        }
    }

    // The constructor and Poses both walk this list. A part field left out of it would get no
    // object and no comparison, so a new part has to be added here.
    static std::vector<ShapeControl::Part ShapeControl::*> AllParts() {
        using S = ShapeControl;
        return {&S::shape1Down,      &S::shape1Up,        &S::shape2new1Down1, &S::shape2new1Down2,
                &S::shape2new1Up,    &S::shape2new2Down1, &S::shape2new2Down2, &S::shape2new2Down3,
                &S::shape2new2Up,    &S::shape3Down1,     &S::shape3Down2,     &S::shape3Down3,
                &S::shape3Down4,     &S::shape3Down5,     &S::shape3Up};
    }

    // Keeps the order of AllParts, so two snapshots compare part by part and a change to any
    // listed part shows up.
    std::vector<Pose> Poses() const {
        std::vector<Pose> poses;
        for (auto member : AllParts()) poses.push_back(PoseOf(shape->*member));
        return poses;
    }

    Vec3 PieceScale() const { return shape->GetTransform().localScale; }

    Engine::App app;
    ShapeControl* shape = nullptr;
};

}  // namespace

TEST_F(ShapeControlTest, OnePartShapePlacesBothPartsAlikeForOrientationsZeroAndOne) {
    shape->Shape1Process(0);
    EXPECT_EQ(PoseOf(shape->shape1Down), (Pose{{0, -0.4f, -0.125f}, {0.46f, 0.4f, 0.54f}}));
    EXPECT_EQ(PoseOf(shape->shape1Up), (Pose{{0, 0, -0.0208f}, {0.4f, 0.4f, 0.5566f}}));
    const auto afterZero = Poses();
    shape->Shape1Process(1);
    // Compares all fifteen parts, so it also shows that orientation 1 touched no part of another
    // shape.
    EXPECT_EQ(Poses(), afterZero);
    EXPECT_EQ(PieceScale(), Vec3(1.0f));
}

TEST_F(ShapeControlTest, FirstTwoPartShapeSplitsItsLowerPartsOnlyForOrientationZero) {
    shape->Shape2new1Process(0);
    EXPECT_EQ(PoseOf(shape->shape2new1Down1), (Pose{{0, -0.4f, -0.179f}, {0.4f, 0.4f, 0.4f}}));
    EXPECT_EQ(PoseOf(shape->shape2new1Down2), (Pose{{0, -0.4f, 0.296f}, {0.4f, 0.4f, 0.4f}}));
    EXPECT_EQ(PoseOf(shape->shape2new1Up), (Pose{{0, 0, 0}, {0.4f, 0.4f, 0.58f}}));

    shape->Shape2new1Process(1);
    // With orientation 1 both lower parts land on the same pose, the one Shape1Process gives its
    // lower part. With orientation 0 they lie apart in depth, at -0.179 and 0.296.
    const Pose onePartDown{{0, -0.4f, -0.125f}, {0.46f, 0.4f, 0.54f}};
    EXPECT_EQ(PoseOf(shape->shape2new1Down1), onePartDown);
    EXPECT_EQ(PoseOf(shape->shape2new1Down2), onePartDown);
    EXPECT_EQ(PoseOf(shape->shape2new1Up), (Pose{{0, 0, -0.0208f}, {0.4f, 0.4f, 0.5566f}}));
    EXPECT_EQ(PieceScale(), Vec3(1.0f));
}

TEST_F(ShapeControlTest, SecondTwoPartShapeMovesOnlyTheLowerDepthsAndMirrorsZeroAndThree) {
    struct Case {
        int value;
        float z1, z2, z3;
        Vec3 pieceScale;
    };
    // Orientations 0 and 1 share one set of depths and 2 and 3 the other, while 0 and 3 also flip
    // the piece in x. Position x and y and the part scales are the same in all four.
    const Case cases[] = {
        {0, -0.862f, -0.777f, -0.689f, {-1, 1, 1}},
        {1, -0.862f, -0.777f, -0.689f, {1, 1, 1}},
        {2, -0.738f, -0.65299f, -0.594f, {1, 1, 1}},
        {3, -0.738f, -0.65299f, -0.594f, {-1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Starts each case unmirrored, so the x of -1 left by orientation 0 cannot carry over into
        // the check for orientation 1.
        shape->GetTransform().localScale = Vec3(1.0f);
        shape->Shape2new2Process(c.value);
        EXPECT_EQ(PoseOf(shape->shape2new2Down1), (Pose{{0.265f, -0.302f, c.z1}, {0.47f, 0.4f, 0.4f}}));
        EXPECT_EQ(PoseOf(shape->shape2new2Down2), (Pose{{0.364f, -0.293f, c.z2}, {0.4f, 0.4f, 0.4f}}));
        EXPECT_EQ(PoseOf(shape->shape2new2Down3), (Pose{{0.454f, -0.302f, c.z3}, {0.4f, 0.4f, 0.63f}}));
        EXPECT_EQ(PoseOf(shape->shape2new2Up),
                  (Pose{{0.1553f, -0.638f, -0.3503f}, {0.40972f, 0.40456f, 0.56338f}}));
        EXPECT_EQ(PieceScale(), c.pieceScale);
    }
}

TEST_F(ShapeControlTest, ThreePartShapeOneIsZeroMirroredInDepthAndTwoEqualsThree) {
    shape->Shape3Process(0);
    const auto variantA = Poses();
    EXPECT_EQ(PoseOf(shape->shape3Down1), (Pose{{0.4607f, -0.304f, 0.013f}, {0.4f, 0.4f, 0.74f}}));
    EXPECT_EQ(PoseOf(shape->shape3Up), (Pose{{0.22697f, -0.63667f, -0.01584f}, {0.4f, 0.4f, 0.58f}}));
    EXPECT_EQ(PieceScale(), Vec3(1.0f));

    shape->Shape3Process(1);
    // The parts keep the poses of orientation 0; only the z scale of the piece turns to -1.
    EXPECT_EQ(Poses(), variantA);
    EXPECT_EQ(PieceScale(), Vec3(1, 1, -1));

    // Clears the mirror left by orientation 1, so the last check sees only what orientations 2 and
    // 3 do to the scale.
    shape->GetTransform().localScale = Vec3(1.0f);
    shape->Shape3Process(2);
    const auto variantB = Poses();
    EXPECT_EQ(PoseOf(shape->shape3Down4), (Pose{{0.452f, -0.304f, 0.445f}, {0.6f, 0.4f, 0.4f}}));
    // The upper part stays where variant A put it and only its scale changes, from 0.58 in z to
    // 0.54 in x.
    EXPECT_EQ(PoseOf(shape->shape3Up), (Pose{{0.22697f, -0.63667f, -0.01584f}, {0.54f, 0.4f, 0.4f}}));
    shape->Shape3Process(3);
    EXPECT_EQ(Poses(), variantB);
    EXPECT_EQ(PieceScale(), Vec3(1.0f));
}

TEST_F(ShapeControlTest, OrientationsWithoutAPlacementChangeNothing) {
    const auto before = Poses();
    // Value 2 is in this list but not in the next one: the first two shapes have placements for 0
    // and 1 only, the other two for 0 to 3.
    for (int value : {-1, 2, 4, 99}) {
        shape->Shape1Process(value);
        shape->Shape2new1Process(value);
    }
    for (int value : {-1, 4, 99}) {
        shape->Shape2new2Process(value);
        shape->Shape3Process(value);
    }
    EXPECT_EQ(Poses(), before);
    EXPECT_EQ(PieceScale(), Vec3(1.0f));
}

TEST_F(ShapeControlTest, EachCallPlacesOnlyItsOwnShapesParts) {
    shape->Shape2new2Process(1);
    // One part from each of the other three shapes stands for the rest of that shape.
    for (auto member : {&ShapeControl::shape1Down, &ShapeControl::shape2new1Up, &ShapeControl::shape3Up})
        EXPECT_EQ(PoseOf(shape->*member), (Pose{Untouched, Untouched}));
}

TEST_F(ShapeControlTest, AMissingPartIsSkippedAndTheRestArePlaced) {
    // One empty part must stop neither the placing of the others nor the mirroring of the piece in
    // depth.
    shape->shape3Down2 = nullptr;
    shape->Shape3Process(1);
    EXPECT_EQ(PoseOf(shape->shape3Down3), (Pose{{0.3858f, -0.30399f, -0.585f}, {0.4f, 0.4f, 0.4f}}));
    EXPECT_EQ(PieceScale(), Vec3(1, 1, -1));
}

TEST_F(ShapeControlTest, ScaleUpWidensXForZeroAndZForOneAndCompounds) {
    SceneObject* a = SceneObject::Create("a");
    SceneObject* b = SceneObject::Create("b");
    a->GetTransform().localScale = Vec3(0.4f);
    b->GetTransform().localScale = Vec3(1.0f, 2.0f, 3.0f);
    shape->ScaleUpObjects = {a, b};

    shape->ScaleUp(0);
    // The factor is 1.35 on x alone: 0.4 becomes 0.54 and 1.0 becomes 1.35, while y and z stay.
    ExpectNear(a->GetTransform().localScale, {0.54f, 0.4f, 0.4f});
    ExpectNear(b->GetTransform().localScale, {1.35f, 2.0f, 3.0f});
    // Only 0 and 1 select an axis, so neither of these calls may change a scale.
    shape->ScaleUp(2);
    shape->ScaleUp(-1);
    ExpectNear(a->GetTransform().localScale, {0.54f, 0.4f, 0.4f});
    shape->ScaleUp(1);
    shape->ScaleUp(1);
    // Each call multiplies the current scale, so two calls take z from 0.4 through 0.54 to 0.729,
    // and x keeps the 0.54 of the first call.
    ExpectNear(a->GetTransform().localScale, {0.54f, 0.4f, 0.4f * 1.35f * 1.35f});
}

TEST_F(ShapeControlTest, CornerActiveShowsOnlyThatCornerAndIgnoresIndicesOutside) {
    std::vector<SceneObject*> corners;
    for (int i = 0; i < 3; ++i) {
        corners.push_back(SceneObject::Create("corner"));
        // Starts hidden, so a corner seen active later was switched on by CornerActive.
        corners.back()->SetActive(false);
        shape->CornerObjects.push_back(corners.back());
    }
    // Capturing starts before the indices -1 and 3, which lie just outside the valid 0 to 2,
    // because they must be ignored without a log line.
    Engine::Log::Capture log;
    shape->CornerActive(-1);
    shape->CornerActive(3);
    for (SceneObject* c : corners) EXPECT_FALSE(c->ActiveSelf());
    shape->CornerActive(1);
    EXPECT_FALSE(corners[0]->ActiveSelf());
    EXPECT_TRUE(corners[1]->ActiveSelf());
    EXPECT_FALSE(corners[2]->ActiveSelf());
    EXPECT_TRUE(log.Lines().empty());
}

namespace {

// The expected plane holds the world up direction of the object in xyz and, in w, minus the dot
// product of that direction with the world position. A point on the plane therefore gives zero
// when its dot product with xyz is added to w.
struct ClipCase {
    const char* name;
    Vec3 parentPosition;
    Vec3 localPosition;
    Vec3 localEuler;
    Vec4 plane;
};

class ClippingPlaneTest : public ::testing::TestWithParam<ClipCase> {
protected:
    Engine::App app;
};

// The tolerance absorbs the small residues that a rotation by 90 or 180 degrees leaves in
// components that should be 0 or 1.
void ExpectNear(Vec4 actual, Vec4 expected) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "component " << i;
}

}  // namespace

TEST_P(ClippingPlaneTest, WritesTheUpNormalAndMinusItsDistanceEveryFrame) {
    const ClipCase& c = GetParam();
    SceneObject* parent = SceneObject::Create("parent");
    parent->GetTransform().localPosition = c.parentPosition;
    SceneObject* cutter = SceneObject::Create("cutter", &parent->GetTransform());
    cutter->GetTransform().localPosition = c.localPosition;
    cutter->GetTransform().SetLocalEulerAngles(c.localEuler);
    auto* clip = cutter->AddComponent<ClippingPlane>();
    clip->mat = Engine::Material::Make("Clipped", Engine::Color::White());

    // The plane is written while a frame runs, so it can be read only after this step.
    app.StepFrames(1);
    ExpectNear(clip->mat->GetVector("_Plane"), c.plane);
}

// WorldPositionThroughParent has parent height 3 and local height -1, so world height 2 and w =
// -2. TurnedOntoZ turns up onto z, so only the z of 3 counts and w = -3. UpsideDown has normal y =
// -1 at height 2, a dot product of -2, so w = 2.
INSTANTIATE_TEST_SUITE_P(
    Poses, ClippingPlaneTest,
    ::testing::Values(ClipCase{"UpAtHeightTwo", {0, 0, 0}, {0, 2, 0}, {0, 0, 0}, {0, 1, 0, -2}},
                      ClipCase{"WorldPositionThroughParent", {1, 3, 0}, {0, -1, 0}, {0, 0, 0}, {0, 1, 0, -2}},
                      ClipCase{"TurnedOntoZ", {0, 0, 0}, {5, 1, 3}, {90, 0, 0}, {0, 0, 1, -3}},
                      ClipCase{"UpsideDown", {0, 0, 0}, {0, 2, 0}, {180, 0, 0}, {0, -1, 0, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClippingPlane, FollowsTheObjectOnTheNextFrame) {
    Engine::App app;
    SceneObject* cutter = SceneObject::Create("cutter");
    auto* clip = cutter->AddComponent<ClippingPlane>();
    clip->mat = Engine::Material::Make("Clipped", Engine::Color::White());
    app.StepFrames(1);
    // The first frame has already written a plane at height 0, so the 4 expected below, minus the
    // new height of -4, can come only from a fresh write in the second frame.
    cutter->GetTransform().localPosition = {0, -4, 0};
    app.StepFrames(1);
    ExpectNear(clip->mat->GetVector("_Plane"), Vec4(0, 1, 0, 4));
}

TEST(ClippingPlane, WithoutAMaterialDoesNothing) {
    Engine::App app;
    // The material is left unset; the component must get through both frames without logging
    // anything.
    SceneObject::Create("cutter")->AddComponent<ClippingPlane>();
    Engine::Log::Capture log;
    app.StepFrames(2);
    EXPECT_TRUE(log.Lines().empty());
}
