/*
 * Checks the transform tree: world places kept across reparenting, conversion between Euler angles
 * and quaternions, sibling order and path lookup, and activity inherited from a parent. The last
 * two tests cover the cached world matrix, whose version number tells a reader whether anything
 * has changed since it last looked. A write to a transform or to one above it must change that
 * number, and a Reading object holds it still while it lives.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Engine/Scene/App.h"
#include "Engine/Scene/Reading.h"
#include "Engine/Scene/SceneObject.h"

using namespace Engine;

namespace {
// Compares by component with an absolute tolerance, as rotations and inverse matrices leave small
// rounding errors.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Transform, ReparentingKeepsTheWorldPlace) {
    App app;
    SceneObject* slot = SceneObject::Create("slot");
    slot->GetTransform().localPosition = {4.5f, 0, 18.88f};
    slot->GetTransform().SetEulerAngles({0, 90, 0});
    slot->GetTransform().localScale = Vec3(2.0f);
    SceneObject* key = SceneObject::Create("key");
    key->GetTransform().localPosition = {6, 0.5f, 16};

    // The local values are worked out anew so that the world ones stay. The key lies (1.5, 0.5,
    // -2.88) from the slot; undoing the yaw of 90 gives (2.88, 0.5, 1.5), and undoing the scale of
    // 2 gives a local position of (1.44, 0.25, 0.75) with a local scale of 0.5.
    key->GetTransform().SetParent(&slot->GetTransform());
    ExpectNear(key->GetTransform().Position(), {6, 0.5f, 16});
    ExpectNear(key->GetTransform().LossyScale(), Vec3(1.0f));

    key->GetTransform().SetParent(nullptr, false);
    EXPECT_EQ(key->GetTransform().Parent(), nullptr);
    // Without a parent the key is a root of the active scene again, and joins at the end of the
    // list.
    EXPECT_EQ(app.ActiveScene().Roots().back(), key);
}

TEST(Transform, EulerAnglesRoundTrip) {
    const Vec3 cases[] = {{0, 0, 0}, {0, 90, 0}, {30, 45, 60}, {0, 0, 270}, {10, 200, 5}, {350, 120, 0}};
    for (Vec3 e : cases) {
        const Quat q = QuatFromEuler(e);
        const Quat back = QuatFromEuler(EulerFromQuat(q));
        // Rotations are compared, not angles, since several angle triples describe the same turn.
        // A quaternion and its negative are also the same rotation, so the dot product may be 1 or
        // -1 and its size is what counts.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
    }
    // A yaw of 90 turns forward (+z) towards +x.
    ExpectNear(QuatFromEuler({0, 90, 0}) * Vec3(0, 0, 1), {1, 0, 0});
    // This turn could also be written with 180 on x and z, so the check asks for the plain form
    // back. The tolerance is wider because the values are degrees.
    ExpectNear(EulerFromQuat(QuatFromEuler({0, 120, 0})), {0, 120, 0}, 1e-3f);
}

TEST(Transform, SiblingOrderAndFind) {
    App app;
    SceneObject* root = SceneObject::Create("root");
    Transform* r = &root->GetTransform();
    SceneObject* a = SceneObject::Create("a", r);
    SceneObject* b = SceneObject::Create("b", r);
    SceneObject* c = SceneObject::Create("c", &b->GetTransform());
    EXPECT_EQ(r->Find("b/c"), &c->GetTransform());
    // A path is followed one child at a time, so c is not found under a although both are below
    // the root.
    EXPECT_EQ(r->Find("a/c"), nullptr);
    b->GetTransform().SetAsFirstSibling();
    EXPECT_EQ(r->Child(0), &b->GetTransform());
    // Moving b to the front pushes a from 0 to 1.
    EXPECT_EQ(a->GetTransform().SiblingIndex(), 1);
    EXPECT_TRUE(c->GetTransform().IsChildOf(*r));
    EXPECT_EQ(c->GetTransform().Root(), r);
}

TEST(Transform, InactiveParentSwitchesAMovedChildOff) {
    App app;
    SceneObject* off = SceneObject::Create("off");
    off->SetActive(false);
    SceneObject* child = SceneObject::Create("child");
    EXPECT_TRUE(child->ActiveInHierarchy());
    child->GetTransform().SetParent(&off->GetTransform());
    // Moving under an inactive parent switches the child off in effect but leaves its own flag
    // set.
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
}

// The kept world matrix: every kind of write moves the version of the transform and of all
// below it, and the matrix then is the one the chain gives; reads without a write keep both.
TEST(Transform, VersionMovesWithEveryWriteUpTheChain) {
    App app;
    SceneObject* board = SceneObject::Create("board");
    SceneObject* slot = SceneObject::Create("slot", &board->GetTransform());
    SceneObject* key = SceneObject::Create("key", &slot->GetTransform());
    SceneObject* other = SceneObject::Create("other");
    Transform& b = board->GetTransform();
    Transform& s = slot->GetTransform();
    Transform& k = key->GetTransform();
    struct Write {
        const char* what;
        std::function<void()> write;
    };
    // The writes run in this order and each builds on the state the last one left; the final one
    // puts the key back under the slot, which the checks after the loop rely on.
    const Write writes[] = {
        {"a field of the key", [&] { k.localPosition.x += 1.0f; }},
        {"the key's rotation", [&] { k.localRotation = QuatFromEuler({0, 30, 0}); }},
        {"the key's scale", [&] { k.localScale = Vec3(2.0f); }},
        {"a world setter", [&] { k.SetPosition({3, 1, 2}); }},
        {"the parent", [&] { s.localPosition.z = 5.0f; }},
        {"the board two levels up", [&] { b.SetEulerAngles({0, 90, 0}); }},
        {"a new parent", [&] { k.SetParent(&other->GetTransform(), false); }},
        {"back to the old one", [&] { k.SetParent(&s, false); }},
    };
    for (const Write& w : writes) {
        const uint64_t before = k.Version();
        // A second read with no write between must give the same number, or every reader would
        // think the matrix stale.
        EXPECT_EQ(k.Version(), before) << w.what;
        w.write();
        EXPECT_NE(k.Version(), before) << w.what;
        // Built from the parent's world matrix and the key's own local one, so a stale cached
        // matrix would differ. The comparison is exact because both sides should be the same
        // product.
        const Mat4 expected = (k.Parent() ? k.Parent()->LocalToWorld() : Mat4(1.0f)) * k.LocalMatrix();
        EXPECT_EQ(k.LocalToWorld(), expected) << w.what;
    }
    // A write below leaves what is above as it was.
    const uint64_t boardBefore = b.Version();
    k.localPosition.y = 9.0f;
    EXPECT_EQ(b.Version(), boardBefore);
    // The same values written again are no change.
    const uint64_t keyBefore = k.Version();
    k.localPosition = Vec3(k.localPosition);
    EXPECT_EQ(k.Version(), keyBefore);
    EXPECT_NE(k.Version(), s.Version());
}

// While a frame is drawn a transform is checked once; a write made during the spell anyway
// shows at the first check after it.
TEST(Transform, AReadingSpellChecksEachTransformOnce) {
    App app;
    SceneObject* slot = SceneObject::Create("slot");
    SceneObject* key = SceneObject::Create("key", &slot->GetTransform());
    Transform& k = key->GetTransform();
    const uint64_t before = k.Version();
    {
        const Reading reading;
        // This read is the key's one check within the spell. The write to the slot comes after it,
        // so the version and the position below stay as they were.
        EXPECT_EQ(k.Version(), before);
        slot->GetTransform().localPosition.x = 3.0f;
        EXPECT_EQ(k.Version(), before);
        EXPECT_EQ(k.Position().x, 0.0f);
    }
    // The spell has ended with the block, so the slot's move now reaches the key: x goes from 0 to
    // 3.
    EXPECT_NE(k.Version(), before);
    EXPECT_EQ(k.Position().x, 3.0f);
}
