/*
 * Checks the layout arithmetic of RectTransform: first the local size and position that follow
 * from anchors, pivot, size delta and anchored position, then nested rects, then the corners and
 * hit test on screen. The canvas is the root parent, and results pass down the transform chain, so
 * the later tests depend on the canvas scale and on each parent's own position, turn and scale.
 */
#include <gtest/gtest.h>

#include "Engine/Scene/App.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "InterfaceFixture.h"

using namespace Engine;
using namespace InterfaceTests;

namespace {
// Compares within a thousandth of a unit, since the values come out of float products.
void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}
}  // namespace

// Laid out on the canvas, whose rect is 1080 x 2340 around its centre.
TEST(RectTransform, AnchorsPivotAndStretchPlaceTheRect) {
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        Vec2 size, local;
    };
    // Worked from the parent's edges at x -540 and 540, y -1170 and 1170. The bottom centre case
    // gives -1170 + 300 = -870. The full stretch gives 1080 - 100 = 980 wide. In the last case the
    // anchors lie at x -270 and 270, so the width is 540, and pivot 0 picks the left one: -270 +
    // 10 = -260.
    const Case cases[] = {
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 180}, {0, 300}, {600, 180}, {0, 300}},
        {"bottom centre", {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {600, 180}, {0, 300}, {600, 180}, {0, -870}},
        {"top left corner", {0, 1}, {0, 1}, {0, 1}, {200, 100}, {40, -40}, {200, 100}, {-500, 1130}},
        {"full stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, -200}, {0, 0}, {980, 2140}, {0, 0}},
        {"bottom band", {0, 0}, {1, 0}, {0.5f, 0}, {0, 300}, {0, 50}, {1080, 300}, {0, -1120}},
        {"pivot picks the point between stretched anchors", {0.25f, 0.5f}, {0.75f, 0.5f}, {0, 0.5f}, {0, 100},
         {10, 0}, {540, 100}, {-260, 0}},
    };
    for (const Case& c : cases) {
        App app;
        Canvas* canvas = MakeCanvas();
        auto* rt = SceneObject::Create("e", &canvas->GetTransform())->AddComponent<RectTransform>();
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->pivot = c.pivot;
        rt->sizeDelta = c.sizeDelta;
        // Set last, because the anchors and the pivot decide from which parent point the offset is
        // measured.
        rt->SetAnchoredPosition(c.anchored);
        ExpectNear(rt->Size(), c.size, c.what);
        ExpectNear(Vec2(rt->GetTransform().localPosition), c.local, c.what);
        // Reading the offset back must undo the conversion to a local position.
        ExpectNear(rt->AnchoredPosition(), c.anchored, c.what);
        // The rect is relative to its pivot: a 200 x 100 rect with pivot {0, 1} has its lower left
        // at {0, -100}.
        const Vec4 r = rt->LocalRect();
        ExpectNear({r.x, r.y}, -c.pivot * c.size, c.what);
    }
}

TEST(RectTransform, NestedRectAnchorsToItsParentsStretchedRect) {
    App app;
    Canvas* canvas = MakeCanvas();
    auto* panel = SceneObject::Create("panel", &canvas->GetTransform())->AddComponent<RectTransform>();
    panel->StretchToParent();
    // On a stretched rect the size delta is added to the parent's size, so negative numbers act as
    // margins: 1080 - 80 and 2340 - 200.
    panel->sizeDelta = {-80, -200};  // 1000 x 2140 around the centre
    auto* badge = SceneObject::Create("badge", &panel->GetTransform())->AddComponent<RectTransform>();
    badge->SetAnchors({1, 1}, {1, 1});
    badge->pivot = {1, 1};
    badge->sizeDelta = {100, 100};
    badge->SetAnchoredPosition({0, 0});
    // Anchor and pivot are both the upper right corner, so a zero offset puts the badge's corner
    // on the panel's, at half of 1000 x 2140.
    ExpectNear(Vec2(badge->GetTransform().localPosition), {500, 1070}, "top right of the panel");

    // On the full-size screen its top-right corner sits 40 and 100 px in from the screen's.
    Vec3 corners[4];
    badge->WorldCorners(corners);
    ExpectNear(Vec2(corners[2]), {1080 - 40, 2340 - 100}, "upper right");
}

// Canvas at half scale; a panel turned 90 degrees and scaled 2 holds a 100 x 50 button.
TEST(RectTransform, CornersAndContainsFollowTheWholeParentChain) {
    App app(HalfScreen());
    Canvas* canvas = MakeCanvas();
    auto* panel = SceneObject::Create("panel", &canvas->GetTransform())->AddComponent<RectTransform>();
    panel->GetTransform().localPosition = {100, 200, 0};
    panel->GetTransform().SetLocalEulerAngles({0, 0, 90});
    panel->GetTransform().localScale = Vec3(2.0f);
    auto* button = SceneObject::Create("button", &panel->GetTransform())->AddComponent<RectTransform>();
    button->sizeDelta = {100, 50};
    button->GetTransform().localPosition = {50, 0, 0};

    // The panel's origin is at 270 + 50, 585 + 100 = (320, 685). The button's lower left is (0,
    // -25) in the panel; doubled, turned and halved it becomes (25, 0), which gives (345, 685).
    // The names are those of the unturned rect, so on screen the lower left corner appears at the
    // lower right.
    Vec3 c[4];
    button->WorldCorners(c);
    ExpectNear(Vec2(c[0]), {345, 685}, "lower left");
    ExpectNear(Vec2(c[1]), {295, 685}, "upper left");
    ExpectNear(Vec2(c[2]), {295, 785}, "upper right");
    ExpectNear(Vec2(c[3]), {345, 785}, "lower right");

    // On screen the button stands 50 px wide and 100 px tall around (320, 735).
    EXPECT_TRUE(button->Contains({320, 735}));
    EXPECT_TRUE(button->Contains({320, 780}));   // outside if the turn were ignored
    EXPECT_FALSE(button->Contains({360, 735}));  // inside if the turn were ignored
    EXPECT_FALSE(button->Contains({320, 790}));

    panel->GetTransform().localScale = Vec3(0.0f);  // squashed to nothing: takes no presses
    // The point is the panel's own origin, where the squashed button collapses, so even a direct
    // hit must fail. A zero scale cannot be inverted, so the test needs its own answer.
    EXPECT_FALSE(button->Contains({270 + 50, 585 + 100}));
}
