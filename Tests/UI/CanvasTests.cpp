/*
 * Checks how a canvas fits its 1080 x 2340 reference rect to the screen and when the interface
 * system lists it. The canvas sits at the screen centre with a scale, and child rects follow
 * through their transforms, so the tests read positions in screen pixels. A changed screen size is
 * read back after one stepped frame.
 */
#include <gtest/gtest.h>

#include "Engine/Scene/App.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UISystem.h"
#include "InterfaceFixture.h"

using namespace Engine;
using namespace InterfaceTests;

// The top-right corner of the reference rect lands on the screen's top-right corner, before
// and after the screen changes size; a screen of another aspect keeps the whole rect visible.
TEST(Canvas, FitsTheReferenceRectToEachScreenSize) {
    App app;
    Canvas* canvas = MakeCanvas();
    auto* corner = SceneObject::Create("corner", &canvas->GetTransform())->AddComponent<RectTransform>();
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetAnchoredPosition({0, 0});

    struct Case {
        int width, height;
        float scale;
        Vec2 centre, corner;
    };
    // The smaller ratio wins. For 1080 x 1170 the width gives 1 and the height 0.5, so the scale
    // is 0.5 and the corner lands at 540 + 540 * 0.5 = 810.
    const Case cases[] = {
        {1080, 2340, 1.0f, {540, 1170}, {1080, 2340}},
        {540, 1170, 0.5f, {270, 585}, {540, 1170}},
        {1080, 1170, 0.5f, {540, 585}, {810, 1170}},  // too wide: the height decides
    };
    for (const Case& c : cases) {
        app.SetScreenSize(c.width, c.height);
        app.StepFrames(1);
        EXPECT_FLOAT_EQ(canvas->ScaleFactor(), c.scale) << c.width;
        EXPECT_EQ(Vec2(canvas->GetTransform().Position()), c.centre) << c.width;
        EXPECT_EQ(canvas->GetTransform().localScale.x, c.scale) << c.width;
        EXPECT_EQ(Vec2(corner->GetTransform().Position()), c.corner) << c.width;
    }
}

TEST(Canvas, IsFittedAsSoonAsItIsBuiltAndRegistersWhileEnabled) {
    App app(HalfScreen());
    auto& ui = app.GetSystem<UISystem>();
    Canvas* canvas = nullptr;
    {
        BuildScope build;
        canvas = MakeCanvas();
    }
    // No frame has been stepped yet, so the fit must already have happened when the build scope
    // closed.
    EXPECT_EQ(Vec2(canvas->GetTransform().Position()), Vec2(270, 585));
    ASSERT_EQ(ui.Canvases().size(), 1u);
    canvas->GetSceneObject().SetActive(false);
    EXPECT_TRUE(ui.Canvases().empty());
    canvas->GetSceneObject().SetActive(true);
    EXPECT_EQ(ui.Canvases().size(), 1u);
}
