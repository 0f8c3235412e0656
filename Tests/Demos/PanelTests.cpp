/*
 * Drives the panel framework through the shared fixture: panels that animate open and closed, a
 * root that tracks the active one, and overlays shown for chosen panel ids. Tests add their
 * screens first, call Begin so that the first frame registers them, then advance time with Run. A
 * check straight after a call sees an animation under way, while one after AnimationDone sees the
 * resting state.
 */
#include <gtest/gtest.h>

#include "Engine/Log/Log.h"
#include "PanelFixture.h"

using namespace PanelTests;

namespace {

// Two panels "home" (the start panel) and "shop", and three overlays: one for each panel and
// one shown with both.
class PanelSwitchTest : public PanelFixture {
protected:
    // The start panel, the panels and the overlays must all be in place before Begin, because
    // registration happens once, in the first frame.
    PanelSwitchTest() {
        panelRoot->startPanel = "home";
        home = AddPanel("home");
        shop = AddPanel("shop");
        homeBar = AddOverlay("homeBar", {"home"});
        shopBar = AddOverlay("shopBar", {"shop"});
        bothBar = AddOverlay("bothBar", {"home", "shop"});
        Begin();
    }

    VUIPanelChild* home = nullptr;
    VUIPanelChild* shop = nullptr;
    VUIFix* homeBar = nullptr;
    VUIFix* shopBar = nullptr;
    VUIFix* bothBar = nullptr;
};

}  // namespace

TEST_F(PanelSwitchTest, FirstFrameOpensTheStartPanelAndHidesTheOthers) {
    EXPECT_EQ(VUIPanel::Get("home"), home);
    EXPECT_EQ(VUIPanel::Get("shop"), shop);
    // The root records the start panel as active at once, although its opening animation has only
    // begun.
    EXPECT_EQ(panelRoot->activePanel.Get(), home);
    EXPECT_EQ(Alpha(shop), 0.0f);
    EXPECT_FALSE(Interactable(shop));
    // A hidden panel is parked two canvas heights up, outside the visible area, as well as being
    // transparent.
    EXPECT_EQ(shop->GetTransform().localPosition.y, 2 * CanvasHeight);
    EXPECT_EQ(home->GetTransform().localPosition.y, 0.0f);

    Run(AnimationDone);
    EXPECT_EQ(Alpha(home), 1.0f);
    EXPECT_TRUE(Interactable(home));
    EXPECT_TRUE(Shown(homeBar));
    EXPECT_TRUE(Hidden(shopBar));
    EXPECT_TRUE(Shown(bothBar));
}

TEST_F(PanelSwitchTest, OpeningAnotherPanelClosesTheActiveOneAndSwitchesOverlaysWhenOpen) {
    Run(AnimationDone);
    EXPECT_EQ(VUIPanel::Open("shop"), shop);
    EXPECT_EQ(panelRoot->activePanel.Get(), shop);

    // Halfway through, one panel fades in while the other fades out, so neither has reached its
    // end value.
    Run(VUIMaster::DefaultAnimationTime / 2);
    EXPECT_TRUE(Shown(homeBar)) << "overlays change only once the new panel is open";
    EXPECT_GT(Alpha(shop), 0.0f);
    EXPECT_LT(Alpha(home), 1.0f);

    Run(AnimationDone);
    EXPECT_EQ(Alpha(home), 0.0f);
    EXPECT_FALSE(Interactable(home));
    EXPECT_EQ(home->GetTransform().localPosition.y, 2 * CanvasHeight);
    EXPECT_EQ(Alpha(shop), 1.0f);
    EXPECT_TRUE(Interactable(shop));
    EXPECT_TRUE(Hidden(homeBar));
    EXPECT_TRUE(Shown(shopBar));
    EXPECT_TRUE(Shown(bothBar));
}

TEST_F(PanelSwitchTest, OpeningAnUnknownIdClosesTheActivePanelAndFindsNothing) {
    Run(AnimationDone);
    int homeEnds = 0;
    home->onEnd.AddListener([&] { ++homeEnds; });
    EXPECT_EQ(VUIPanel::Open("settings"), nullptr);
    EXPECT_EQ(VUIPanel::Get("settings"), nullptr);
    Run(AnimationDone);
    // The active panel is closed even though no panel with the requested id exists to take its
    // place.
    EXPECT_EQ(homeEnds, 1);
    EXPECT_EQ(Alpha(home), 0.0f);
    EXPECT_EQ(panelRoot->activePanel.Get(), home) << "the closed panel stays recorded as active";
}

TEST_F(PanelSwitchTest, OpeningTheActivePanelAgainReplaysItsOpenWithoutClosing) {
    Run(AnimationDone);
    int begins = 0;
    int ends = 0;
    home->onBegin.AddListener([&] { ++begins; });
    home->onEnd.AddListener([&] { ++ends; });
    EXPECT_EQ(VUIPanel::Open("home"), home);
    Run(AnimationDone);
    EXPECT_EQ(begins, 1);
    // No end event means the panel was not closed first; only its opening ran again.
    EXPECT_EQ(ends, 0);
}

TEST_F(PanelSwitchTest, CloseWithAnotherIdChangesNothing) {
    Run(AnimationDone);
    Engine::Log::Capture log;
    // Close acts only when the id is that of the active panel, and the active one here is home.
    // The mismatch gives null without a log line.
    EXPECT_EQ(VUIPanel::Close("shop"), nullptr);
    Run(AnimationDone);
    EXPECT_EQ(Alpha(home), 1.0f);
    EXPECT_TRUE(Interactable(home));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PanelSwitchTest, CloseOfTheActiveIdClosesItAndKeepsItActive) {
    Run(AnimationDone);
    EXPECT_EQ(VUIPanel::Close("home"), home);
    EXPECT_TRUE(Interactable(home)) << "a closing panel stays interactable";
    Run(AnimationDone);
    EXPECT_EQ(Alpha(home), 0.0f);
    EXPECT_FALSE(Interactable(home));
    EXPECT_EQ(panelRoot->activePanel.Get(), home);
}

TEST_F(PanelFixture, CloseWithoutAnActivePanelLogsTheError) {
    // No start panel is set, so home is registered but nothing becomes active, and even its own id
    // cannot be closed.
    AddPanel("home");
    Begin();
    Engine::Log::Capture log;
    EXPECT_EQ(VUIPanel::Close("home"), nullptr);
    EXPECT_EQ(log.Count(Engine::Log::Level::Error, "Active Panel Not found"), 1);
}

TEST_F(PanelFixture, OpenWithACloseTimeClosesAgainThatLongAfterTheCall) {
    VUIPanelChild* panel = AddPanel("toast");
    Begin();
    int ends = 0;
    panel->onEnd.AddListener([&] { ++ends; });
    panel->Open(2.0f);
    // The close time counts from the Open call, not from the end of the opening animation. This
    // stops two frames short of 2 s, where the panel is still opaque; the four frames after it end
    // two frames past, where it is fading.
    Run(2.0 - 2 * Step);
    EXPECT_EQ(Alpha(panel), 1.0f);
    Run(4 * Step);
    EXPECT_LT(Alpha(panel), 1.0f) << "closing by now";
    Run(AnimationDone);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Alpha(panel), 0.0f);
}

TEST_F(PanelFixture, RegistrationStopsAtASecondPanelWithTheSameId) {
    // The start panel is added after the duplicate on purpose: children register in order, so
    // stopping at the second twin means late is never reached and nothing opens.
    panelRoot->startPanel = "late";
    VUIPanelChild* first = AddPanel("twin");
    AddPanel("twin");
    AddPanel("late");
    Engine::Log::Capture log;
    Begin();
    EXPECT_EQ(VUIPanel::Get("twin"), first);
    EXPECT_EQ(VUIPanel::Get("late"), nullptr);
    EXPECT_FALSE(panelRoot->activePanel) << "registration stopped before the start panel";
    EXPECT_EQ(log.Count(Engine::Log::Level::Error, "twin"), 1);
}

TEST_F(PanelFixture, InactivePanelsAndPanelsAddedLaterAreNotRegistered) {
    // Deactivated before Begin, so it is already inactive when the first frame collects the
    // children.
    AddPanel("hidden")->GetSceneObject().SetActive(false);
    Begin();
    Screen<VUIPanelChild>(panels->GetTransform(), "late", AnimationType::alpha);
    app.StepFrames(1);
    EXPECT_EQ(VUIPanel::Get("hidden"), nullptr);
    EXPECT_EQ(VUIPanel::Get("late"), nullptr);
}

TEST_F(PanelFixture, OverlayRootRegistersItsOverlaysAndMovesBehindItsSiblings) {
    VUIFix* bar = AddOverlay("bar", {"home"});
    // The fixture creates this root first, so it is moved to the end to make index 0 below the
    // work of the overlay root.
    overlays->GetTransform().SetAsLastSibling();
    Begin();
    EXPECT_EQ(overlays->GetTransform().SiblingIndex(), 0);
    EXPECT_EQ(VUIFixPanel::Get("bar"), bar);
    EXPECT_EQ(VUIFixPanel::Get("other"), nullptr);
    // ShotDown returns whether the overlay lists the given panel id, and shows or hides it at
    // once, without a frame in between.
    EXPECT_TRUE(bar->ShotDown("home"));
    EXPECT_TRUE(Shown(bar));
    EXPECT_FALSE(bar->ShotDown("shop"));
    EXPECT_TRUE(Hidden(bar));
}

TEST_F(PanelFixture, CanvasSizeIsTheCanvasRect) {
    Begin();
    EXPECT_EQ(VCanvas::canvasSize, Vec2(CanvasWidth, CanvasHeight));
}

namespace {

// What one animation type does to a panel: where it rests open and hidden, the axis it moves
// along while closing and how often each step runs.
struct TypeCase {
    const char* name;
    AnimationType type;
    // Where the panel rests after registration and again after a close; a slide ends by jumping
    // here from closingTarget.
    Vec3 hiddenPosition;
    Vec3 hiddenScale;
    // Holds after registration only. After a close the opacity is 0 for each type.
    float hiddenAlpha;
    bool hidingKeepsInteractable;  // popup: hiding only scales it away
    // Index into localPosition, 0 for x and 1 for y. In the cases below, horizontal moves along y
    // and vertical along x.
    int closingAxis;        // -1: no slide
    float closingTarget;    // where the slide heads
    // May differ from hiddenScale: popupAlert shrinks towards 0.5 and is then set to 0 once
    // hidden.
    float closingScale;     // where the scale heads (1: no scale tween)
    // Both popup types raise each event twice per open or close, the other types once.
    int beginsPerOpen;
    int endsPerClose;
};

class AnimationTypeTest : public PanelFixture, public ::testing::WithParamInterface<TypeCase> {};

}  // namespace

TEST_P(AnimationTypeTest, OpensClosesAndHidesAsItsTypeSays) {
    const TypeCase& c = GetParam();
    VUIPanelChild* panel = AddPanel("p", c.type);
    // No start panel is set, so the first frame only hides this one and the checks below see its
    // hidden state.
    Begin();
    Transform& t = panel->GetTransform();
    EXPECT_EQ(t.localPosition, c.hiddenPosition);
    EXPECT_EQ(t.localScale, c.hiddenScale);
    EXPECT_EQ(Alpha(panel), c.hiddenAlpha);
    EXPECT_EQ(Interactable(panel), c.hidingKeepsInteractable);

    int begins = 0;
    int ends = 0;
    panel->onBegin.AddListener([&] { ++begins; });
    panel->onEnd.AddListener([&] { ++ends; });
    panel->Open(0.0f);
    Run(AnimationDone);
    EXPECT_EQ(begins, c.beginsPerOpen);
    EXPECT_EQ(t.localPosition, Vec3(0.0f));
    EXPECT_EQ(t.localScale, Vec3(1.0f));
    EXPECT_EQ(Alpha(panel), 1.0f);
    EXPECT_TRUE(Interactable(panel));

    panel->Close();
    // Three quarters of the way the close is still running, so position and scale are caught
    // between their open and target values.
    Run(VUIMaster::DefaultAnimationTime * 0.75);
    if (c.closingAxis >= 0) {
        EXPECT_GT(t.localPosition[c.closingAxis], 0.0f);
        EXPECT_LT(t.localPosition[c.closingAxis], c.closingTarget);
        // One minus the axis picks the other of x and y.
        EXPECT_EQ(t.localPosition[1 - c.closingAxis], 0.0f) << "slides along one axis only";
    }
    if (c.closingScale != 1.0f) {
        EXPECT_LT(t.localScale.x, 1.0f);
        // The bound lies 0.2 under the target, 0.3 for popupAlert and -0.2 for popup, which leaves
        // room for a scale that dips slightly past it.
        EXPECT_GT(t.localScale.x, c.closingScale - 0.2f);
    }
    Run(AnimationDone);
    EXPECT_EQ(ends, c.endsPerClose);
    EXPECT_EQ(t.localPosition, c.hiddenPosition);
    EXPECT_EQ(t.localScale, c.hiddenScale);
    EXPECT_EQ(Alpha(panel), 0.0f);
    // Unlike hiding at registration, a full close leaves the popup type not interactable too.
    EXPECT_FALSE(Interactable(panel));
}

INSTANTIATE_TEST_SUITE_P(
    Types, AnimationTypeTest,
    ::testing::Values(
        TypeCase{"alpha", AnimationType::alpha, {0, 2 * CanvasHeight, 0}, Vec3(1), 0.0f, false, -1, 0, 1, 1, 1},
        // The slides start from an opaque group: hiding leaves their opacity alone.
        TypeCase{"horizontal", AnimationType::horizontal, {0, 2 * CanvasHeight, 0}, Vec3(1), 1.0f, false,
                 1, CanvasHeight, 1, 1, 1},
        TypeCase{"vertical", AnimationType::vertical, {2 * CanvasWidth, 0, 0}, Vec3(1), 1.0f, false, 0,
                 CanvasWidth, 1, 1, 1},
        TypeCase{"popup", AnimationType::popup, Vec3(0), Vec3(0), 1.0f, true, -1, 0, 0.0f, 2, 2},
        TypeCase{"popupAlert", AnimationType::popupAlert, Vec3(0), Vec3(0), 0.0f, false, -1, 0, 0.5f, 2,
                 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelFixture, AnUnknownAnimationTypeAnimatesNothing) {
    VUIPanelChild* panel = AddPanel("odd", static_cast<AnimationType>(9));
    Begin();
    int begins = 0;
    panel->onBegin.AddListener([&] { ++begins; });
    panel->Open(0.0f);
    panel->Close();
    // Checked before any time passes, so a tween started by either call would still be counted.
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    Run(AnimationDone);
    EXPECT_EQ(begins, 0);
}
