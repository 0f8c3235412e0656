/*
 * Drives the interface system through real pointer input and checks which control takes a press,
 * when a click fires, and in which order graphics draw. Tests queue input with Input::Inject
 * calls, step the app by whole frames, then read the click counters, the pressed state and the
 * board probe, which records the presses the interface let through. Queued input does nothing
 * until frames are stepped. A tap spans two: the press shows after the first, the click after the
 * second.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Input/Input.h"
#include "Engine/Scene/App.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UISystem.h"
#include "InterfaceFixture.h"

using namespace Engine;
using namespace InterfaceTests;

namespace {

struct CountedButton {
    Button* button = nullptr;
    int clicks = 0;
};

class UISystemTest : public ::testing::Test {
protected:
    // Members are built in this order, so the app exists before the canvas and the board probe are
    // made.
    App app{HalfScreen()};
    Canvas* canvas = MakeCanvas();
    BoardProbe* board = MakeBoardProbe();
    // Held by pointer so that a counter keeps its address when the vector grows: the listeners and
    // the references handed to tests both point at it.
    std::vector<std::unique_ptr<CountedButton>> buttons;

    // A 400 x 200 button (an image with a button) at an anchored position of the parent.
    CountedButton& AddButton(Vec2 position, Transform* parent = nullptr, const char* name = "Button") {
        RectTransform* rect = MakeElement(parent ? *parent : canvas->GetTransform(), {400, 200}, position, name);
        CountedButton* counted = buttons.emplace_back(std::make_unique<CountedButton>()).get();
        counted->button = rect->GetSceneObject().AddComponent<Button>();
        // Captures the pointer by value; a reference to the local would dangle once AddButton
        // returns.
        counted->button->onClick.AddListener([counted] { ++counted->clicks; });
        return *counted;
    }
    // Takes canvas reference units, the same ones AddButton places with, and only queues the tap;
    // the caller steps the frames.
    void Tap(Vec2 reference) { Input::InjectTap(ToScreen(*canvas, reference)); }
};

}  // namespace

TEST_F(UISystemTest, PressOnAButtonIsTakenAndClicksOnRelease) {
    CountedButton& play = AddButton({0, -600});
    // The button spans x -200..200 and y -700..-500.
    Tap({150, -650});  // inside, off centre
    app.StepFrames(1);
    EXPECT_TRUE(board->pressFrames.empty()) << "the board saw a press the button took";
    EXPECT_TRUE(play.button->IsPressed());
    EXPECT_EQ(play.clicks, 0);
    app.StepFrames(1);
    EXPECT_EQ(play.clicks, 1);

    Tap({0, 300});  // open interface space: the board's press
    app.StepFrames(2);
    // The probe keeps its presses for the whole test, so a count of 1 also shows that the button's
    // tap added none.
    EXPECT_EQ(board->pressFrames.size(), 1u);
    EXPECT_EQ(play.clicks, 1);
}

// The press shrinks the button; a tap near its edge still lands on the button it went down on.
TEST_F(UISystemTest, TapNearAButtonsEdgeClicks) {
    CountedButton& play = AddButton({0, -600});
    // Each point lies 5 units inside the 400 x 200 rect. Shrunk to 0.9, the button would reach
    // only 180 sideways and 90 up, so a release tested against the shrunk rect would miss all
    // four.
    for (Vec2 edge : {Vec2(195, -600), Vec2(-195, -600), Vec2(0, -505), Vec2(0, -695)}) {
        Tap(edge);
        app.StepFrames(2);
    }
    EXPECT_EQ(play.clicks, 4);
    EXPECT_TRUE(board->pressFrames.empty());
}

TEST_F(UISystemTest, ReleaseAwayFromTheButtonDoesNotClick) {
    CountedButton& play = AddButton({0, 0});
    CountedButton& other = AddButton({0, 600});
    Input::InjectPointerDown(ToScreen(*canvas, {0, 0}));
    Input::InjectPointerUp(ToScreen(*canvas, {0, 600}));  // slid onto another button
    app.StepFrames(2);
    EXPECT_EQ(play.clicks, 0);
    // The second button never took the press, so a release over it is no click either.
    EXPECT_EQ(other.clicks, 0);
    EXPECT_FALSE(play.button->IsPressed());
}

TEST_F(UISystemTest, TopMostOfOverlappingButtonsTakesThePress) {
    CountedButton& below = AddButton({0, 0}, nullptr, "below");
    CountedButton& above = AddButton({100, 0}, nullptr, "above");  // later sibling: drawn on top
    // The lower button spans x -200..200 and the upper one -100..300, so the point is in both.
    Tap({0, 0});
    app.StepFrames(2);
    EXPECT_EQ(above.clicks, 1);
    EXPECT_EQ(below.clicks, 0);

    // A canvas with a higher sorting order draws over the whole first canvas.
    Canvas* popup = MakeCanvas(10);
    CountedButton& onPopup = AddButton({-100, 0}, &popup->GetTransform(), "popup");
    // As first root it would lose to the other canvas if hierarchy order counted; its sorting
    // order of 10 still wins.
    popup->GetTransform().SetAsFirstSibling();  // sibling order of roots does not decide canvases
    Tap({0, 0});
    app.StepFrames(2);
    EXPECT_EQ(onPopup.clicks, 1);
    EXPECT_EQ(above.clicks, 1);
}

TEST_F(UISystemTest, NonInteractableGroupBlocksThePressButDoesNotClick) {
    RectTransform* panel = MakeElement(canvas->GetTransform(), {1080, 800}, {0, 0}, "panel");
    auto* group = panel->GetSceneObject().AddComponent<CanvasGroup>();
    group->interactable = false;
    CountedButton& retry = AddButton({0, 0}, &panel->GetTransform());
    const Vec3 scale = retry.button->GetTransform().localScale;

    Tap({0, 0});
    app.StepFrames(1);
    // Checked after the press frame, since the release in the next frame would clear a pressed
    // state anyway.
    EXPECT_FALSE(retry.button->IsPressed());
    EXPECT_EQ(retry.button->GetTransform().localScale, scale);
    app.StepFrames(1);
    EXPECT_EQ(retry.clicks, 0);
    EXPECT_TRUE(board->pressFrames.empty());
    EXPECT_FALSE(retry.button->IsInteractable());
}

TEST_F(UISystemTest, PressesPassThroughNonBlockingGroupsButNotInvisibleTargets) {
    CountedButton& below = AddButton({0, 0}, nullptr, "below");
    RectTransform* overlay = MakeElement(canvas->GetTransform(), {1080, 2340}, {0, 0}, "overlay");
    auto* group = overlay->GetSceneObject().AddComponent<CanvasGroup>();
    // The overlay is the later sibling and covers the button, so its own image would otherwise
    // take the press.
    group->blocksRaycasts = false;

    Tap({0, 0});
    app.StepFrames(2);
    EXPECT_EQ(below.clicks, 1) << "the overlay let the press through to the button";
    // Above the button's top edge at y 100, so only the overlay lies here.
    Tap({0, 800});
    app.StepFrames(2);
    EXPECT_EQ(board->pressFrames.size(), 1u) << "and through to the board";

    // A fully transparent overlay that blocks still takes the press; one that is no raycast
    // target never does.
    group->blocksRaycasts = true;
    group->alpha = 0;
    Tap({0, 0});
    app.StepFrames(2);
    EXPECT_EQ(below.clicks, 1);
    // The group still blocks; this switches off the image alone.
    overlay->GetComponent<Image>()->raycastTarget = false;
    Tap({0, 0});
    app.StepFrames(2);
    EXPECT_EQ(below.clicks, 2);
}

TEST_F(UISystemTest, PressedButtonShrinksAndGetsItsOwnScaleBack) {
    CountedButton& play = AddButton({0, 0});
    Transform& t = play.button->GetTransform();
    // Not 1, so that a release resetting the scale to 1 instead of restoring it would fail.
    t.localScale = {1.5f, 1.5f, 1.0f};
    Input::InjectPointerDown(ToScreen(*canvas, {0, 0}));
    app.StepFrames(1);
    EXPECT_FLOAT_EQ(t.localScale.x, 1.5f * play.button->pressedScale);
    Input::InjectPointerUp(ToScreen(*canvas, {0, 0}));
    app.StepFrames(1);
    EXPECT_EQ(t.localScale, Vec3(1.5f, 1.5f, 1.0f));

    // Switched off in the middle of a press: it lets go with its own scale, and the later
    // release adds no click to the first one.
    Input::InjectPointerDown(ToScreen(*canvas, {0, 0}));
    app.StepFrames(1);
    play.button->GetSceneObject().SetActive(false);
    // No frame is stepped before this check: the scale must be back as soon as the object is
    // switched off.
    EXPECT_EQ(t.localScale, Vec3(1.5f, 1.5f, 1.0f));
    // Active again before the release, so the button is there to be hit; only the dropped press
    // keeps the count at 1.
    play.button->GetSceneObject().SetActive(true);
    Input::InjectPointerUp(ToScreen(*canvas, {0, 0}));
    app.StepFrames(1);
    EXPECT_EQ(play.clicks, 1);
    EXPECT_EQ(t.localScale, Vec3(1.5f, 1.5f, 1.0f));
}

TEST_F(UISystemTest, DrawOrderSortsCanvasesThenWalksSiblingsDepthFirst) {
    Canvas* front = MakeCanvas(5);
    RectTransform* a = MakeElement(canvas->GetTransform(), {10, 10}, {0, 0}, "a");
    MakeElement(a->GetTransform(), {10, 10}, {0, 0}, "a1");
    RectTransform* b = MakeElement(canvas->GetTransform(), {10, 10}, {0, 0}, "b");
    RectTransform* hidden = MakeElement(canvas->GetTransform(), {10, 10}, {0, 0}, "hidden");
    MakeElement(front->GetTransform(), {10, 10}, {0, 0}, "top");
    Canvas* nested = SceneObject::Create("nested", &a->GetTransform())->AddComponent<Canvas>();
    nested->sortingOrder = 1;  // draws with its own order, once
    MakeElement(nested->GetTransform(), {10, 10}, {0, 0}, "n");
    hidden->GetSceneObject().SetActive(false);
    // Two ways to drop out of the order: "hidden" has its whole object inactive, "b" only its
    // image disabled.
    b->GetComponent<Image>()->SetEnabled(false);

    std::vector<std::string> names;
    for (Graphic* g : app.GetSystem<UISystem>().DrawOrder()) names.push_back(g->Name());
    // "n" sits under "a" in the hierarchy but comes once, in its own canvas's turn: order 1, after
    // the first canvas and before "top" at 5.
    EXPECT_EQ(names, (std::vector<std::string>{"a", "a1", "n", "top"}));
}

TEST_F(UISystemTest, NonInteractableControlDimsItsTargetGraphic) {
    CountedButton& play = AddButton({0, 0});
    auto* image = play.button->GetComponent<Image>();
    play.button->targetGraphic = image;
    image->color = {1, 0.5f, 0, 1};
    app.StepFrames(1);
    EXPECT_EQ(image->EffectiveColor(), image->color);
    auto* group = canvas->GetSceneObject().AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    group->interactable = false;
    app.StepFrames(1);
    const Color expected = image->color * Selectable::DisabledTint;
    // The tint and the group's alpha multiply: a tinted alpha of 0.8 would end at 0.4.
    EXPECT_EQ(image->EffectiveColor(), expected.WithAlpha(expected.a * 0.5f));
}
