/*
 * Holds the placements of each shape's parts as tables and applies the one that fits an
 * orientation value. The ShapeNProcess methods choose or build a table, Place writes its rows into
 * the parts that are set, and Mirror flips the whole piece through a negative scale on its own
 * transform. ScaleUp and CornerActive work on separate lists of parts and use no table.
 */
#include "Demos/Shapes/ShapeControl.h"

#include "Engine/Scene/Transform.h"

using Engine::Vec3;
using P = ShapeControl::Placement;

namespace {

// One-part shape, orientations 0 and 1 alike; the first two-part shape's orientation 1 uses
// the same placement for both of its lower parts.
constexpr Vec3 OnePartDownPosition{0.0f, -0.4f, -0.125f};
constexpr Vec3 OnePartDownScale{0.46f, 0.4f, 0.54f};
constexpr Vec3 OnePartUpPosition{0.0f, 0.0f, -0.0208f};
constexpr Vec3 OnePartUpScale{0.4f, 0.4f, 0.5566f};

// Rows name their part by member pointer, so one constant table serves every ShapeControl and is
// resolved against the instance in Place.
const P Shape1[] = {
    {&ShapeControl::shape1Down, OnePartDownPosition, OnePartDownScale},
    {&ShapeControl::shape1Up, OnePartUpPosition, OnePartUpScale},
};

const P Shape2new1Value0[] = {
    {&ShapeControl::shape2new1Down1, {0.0f, -0.4f, -0.179f}, {0.4f, 0.4f, 0.4f}},
    {&ShapeControl::shape2new1Down2, {0.0f, -0.4f, 0.296f}, {0.4f, 0.4f, 0.4f}},
    {&ShapeControl::shape2new1Up, {0.0f, 0.0f, 0.0f}, {0.4f, 0.4f, 0.58f}},
};
const P Shape2new1Value1[] = {
    {&ShapeControl::shape2new1Down1, OnePartDownPosition, OnePartDownScale},
    {&ShapeControl::shape2new1Down2, OnePartDownPosition, OnePartDownScale},
    {&ShapeControl::shape2new1Up, OnePartUpPosition, OnePartUpScale},
};

// The second two-part shape keeps x, y and the scales for every orientation; orientations
// 0 and 1 sit nearer (z1..z3 below), 2 and 3 farther.
struct LowerDepths {
    float z1, z2, z3;
};
constexpr LowerDepths Shape2new2Near{-0.862f, -0.777f, -0.689f};
constexpr LowerDepths Shape2new2Far{-0.738f, -0.65299f, -0.594f};

// A negative scale mirrors about the piece's own origin: a part at x = 0.265 appears at -0.265.
constexpr Vec3 MirrorX{-1.0f, 1.0f, 1.0f};
constexpr Vec3 MirrorZ{1.0f, 1.0f, -1.0f};

const P Shape3A[] = {
    {&ShapeControl::shape3Down1, {0.4607f, -0.304f, 0.013f}, {0.4f, 0.4f, 0.74f}},
    {&ShapeControl::shape3Down2, {0.386f, -0.30399f, 0.625f}, {0.4f, 0.4f, 0.4f}},
    {&ShapeControl::shape3Down3, {0.3858f, -0.30399f, -0.585f}, {0.4f, 0.4f, 0.4f}},
    {&ShapeControl::shape3Down4, {0.2953f, -0.304f, 0.715f}, {0.5388f, 0.4f, 0.4f}},
    {&ShapeControl::shape3Down5, {0.2714f, -0.304f, -0.664f}, {0.4f, 0.4f, 0.4f}},
    {&ShapeControl::shape3Up, {0.22697f, -0.63667f, -0.01584f}, {0.4f, 0.4f, 0.58f}},
};
// The top part keeps its position from Shape3A, but its long side changes from z (0.58) to x
// (0.54).
const P Shape3B[] = {
    {&ShapeControl::shape3Down1, {0.631f, -0.304f, 0.016f}, {0.4f, 0.4f, 0.45f}},
    {&ShapeControl::shape3Down2, {0.55f, -0.30399f, 0.37f}, {0.4f, 0.4f, 0.4f}},
    {&ShapeControl::shape3Down3, {0.537f, -0.30399f, -0.39f}, {0.4f, 0.4f, 0.4f}},
    {&ShapeControl::shape3Down4, {0.452f, -0.304f, 0.445f}, {0.6f, 0.4f, 0.4f}},
    {&ShapeControl::shape3Down5, {0.45f, -0.304f, -0.477f}, {0.6f, 0.4f, 0.4f}},
    {&ShapeControl::shape3Up, {0.22697f, -0.63667f, -0.01584f}, {0.54f, 0.4f, 0.4f}},
};

}  // namespace

// N is deduced from the table, so a row can be added without updating a count anywhere.
template <size_t N>
void ShapeControl::Place(const Placement (&rows)[N]) {
    for (const Placement& row : rows) {
        Engine::SceneObject* part = (this->*row.part).Get();
        if (!part) continue;
        Engine::Transform& t = part->GetTransform();
        // Both values are assigned, not added, so repeating a call gives the same result. It also
        // discards an earlier ScaleUp on the same part, which is why widening has to come after
        // placing.
        t.localPosition = row.position;
        t.localScale = row.scale;
    }
}

// Replaces the piece's scale instead of multiplying it, so a second call with the same value does
// not flip it back.
void ShapeControl::Mirror(Vec3 scale) { GetTransform().localScale = scale; }

void ShapeControl::Shape1Process(int vectorValue) {
    if (vectorValue == 0 || vectorValue == 1) Place(Shape1);
}

void ShapeControl::Shape2new1Process(int vectorValue) {
    if (vectorValue == 0) Place(Shape2new1Value0);
    if (vectorValue == 1) Place(Shape2new1Value1);
}

void ShapeControl::Shape2new2Process(int vectorValue) {
    // Must come before the choice of depths, which would otherwise accept any number: 7 would take
    // the far set and -1 the near one.
    if (vectorValue < 0 || vectorValue > 3) return;
    const LowerDepths z = vectorValue <= 1 ? Shape2new2Near : Shape2new2Far;
    // Built on each call because z depends on the orientation. For 3, Down1 goes to z = -0.738 and
    // the mirror below then shows it at x = -0.265.
    const P rows[] = {
        {&ShapeControl::shape2new2Down1, {0.265f, -0.302f, z.z1}, {0.47f, 0.4f, 0.4f}},
        {&ShapeControl::shape2new2Down2, {0.364f, -0.293f, z.z2}, {0.4f, 0.4f, 0.4f}},
        {&ShapeControl::shape2new2Down3, {0.454f, -0.302f, z.z3}, {0.4f, 0.4f, 0.63f}},
        {&ShapeControl::shape2new2Up, {0.1553f, -0.638f, -0.3503f}, {0.40972f, 0.40456f, 0.56338f}},
    };
    Place(rows);
    // Orientations 0 and 3 are the mirror images of 1 and 2.
    if (vectorValue == 0 || vectorValue == 3) Mirror(MirrorX);
}

void ShapeControl::Shape3Process(int vectorValue) {
    if (vectorValue == 0 || vectorValue == 1) Place(Shape3A);
    if (vectorValue == 2 || vectorValue == 3) Place(Shape3B);
    // Done on the whole piece, so the table stays shared with orientation 0: Down2 at z = 0.625
    // appears at -0.625.
    if (vectorValue == 1) Mirror(MirrorZ);
}

void ShapeControl::ScaleUp(int localVectorValue) {
    for (const Part& object : ScaleUpObjects) {
        Engine::SceneObject* part = object.Get();
        if (!part) continue;
        // A reference, so the products below change the part itself. Calls compound: a scale of
        // 0.4 becomes 0.54, then 0.729.
        Vec3& scale = part->GetTransform().localScale;
        if (localVectorValue == 0) scale.x *= ScaleUpFactor;
        if (localVectorValue == 1) scale.z *= ScaleUpFactor;
    }
}

void ShapeControl::CornerActive(int cornerValue) {
    // The size is cast to int to keep the comparison signed.
    if (cornerValue < 0 || cornerValue >= static_cast<int>(CornerObjects.size())) return;
    // This only switches a corner on; corners shown earlier stay visible.
    if (Engine::SceneObject* corner = CornerObjects[cornerValue].Get()) corner->SetActive(true);
}
