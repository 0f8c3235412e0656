// The small interface effects: the loading-or-reward icon (its registry, its spin and where a
// stopped spin rests), the endless fade and scale pulses, and the tab order.
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Scene/App.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/UI/LoadingReward.h"
#include "Scripts/UI/LoadingRewardIconManager.h"
#include "Scripts/UI/TabController.h"
#include "Scripts/UI/UIFadeInOutEffect.h"
#include "Scripts/UI/UIScaleEffect.h"

namespace {

using namespace Engine;

constexpr double Step = 1.0 / 60;

// Gives each test its own App with a single scene. A test creates its objects and sets their
// fields inside the builder passed to Build, which then runs one frame, so components are already
// running when Build returns. Pointers kept by the builder stay usable while the scene lives.
class Effects : public testing::Test {
protected:
    void Build(std::function<void()> builder) {
        app.AddScene("Effects", [builder](Scene&) { builder(); });
        app.LoadScene(0);
        app.Frame(Step);
    }
    void RunFor(double seconds) {
        // The small margin keeps rounding from adding a frame: 0.5 s is 30 steps, and if their sum
        // falls a hair under 0.5, a plain t < seconds would run a 31st.
        for (double t = 0; t < seconds - 1e-9; t += Step) app.Frame(Step);
    }
    App app;
};

TEST_F(Effects, TheIconRegistersSpinsAndRestsAtThirtyDegreesWhenStopped) {
    LoadingReward* icons[2] = {};
    Build([&] {
        // Created ahead of the icons, so the registry is there for them to register with.
        SceneObject::Create("LoadingRewardIconManager")->AddComponent<LoadingRewardIconManager>();
        for (auto*& icon : icons) {
            SceneObject* o = SceneObject::Create("Icon");
            o->AddComponent<RectTransform>();
            icon = o->AddComponent<LoadingReward>();
            icon->image = o->AddComponent<Image>();
            icon->isRotateOnZ = true;
        }
    });
    LoadingRewardIconManager& registry = *LoadingRewardIconManager::Instance;
    ASSERT_EQ(registry.loadingRewards.size(), 2u);
    EXPECT_TRUE(icons[0]->IsChecking());
    icons[0]->GetSceneObject().SetActive(false);
    EXPECT_FALSE(icons[0]->IsChecking()) << "the check loop stops while the icon is off";
    icons[0]->GetSceneObject().SetActive(true);
    EXPECT_TRUE(icons[0]->IsChecking());

    LoadingReward& icon = *icons[1];
    icon.StartIconRotation();
    RunFor(4.5);  // a turn and a half: the loop goes on from where the last one ended
    // 4.5 s for a turn and a half is 120 degrees a second: 540 degrees in all, which leaves 180.
    // Adding 360 before fmod brings a negative angle into range, and the half turn reads the same
    // in either direction. One frame is 2 degrees, so the 2.5 allows for a single frame of lag.
    EXPECT_NEAR(std::fmod(icon.GetTransform().LocalEulerAngles().z + 360.0f, 360.0f), 180.0f, 2.5f);
    icon.StopIconRotation();
    EXPECT_NEAR(icon.GetTransform().EulerAngles().z, 30.0f, 1e-3f);
    RunFor(0.5);
    EXPECT_NEAR(icon.GetTransform().EulerAngles().z, 30.0f, 1e-3f) << "the spin is over";

    auto sprite = std::make_shared<Sprite>();
    icon.UpdateIcon(sprite, false);
    EXPECT_EQ(icon.image->sprite, sprite);

    SceneObject::Destroy(&icons[0]->GetSceneObject());
    // A frame passes so that the destruction is complete before the registry is told to refresh;
    // the refresh must then keep the living icon and drop the other.
    app.Frame(Step);
    registry.UpdateLoadingRewards();
    ASSERT_EQ(registry.loadingRewards.size(), 1u);
    EXPECT_EQ(registry.loadingRewards[0].Get(), &icon);
}

TEST_F(Effects, PulsesGoToTheirLowAndBackForAsLongAsTheObjectLives) {
    UIFadeInOutEffect* fade = nullptr;
    UIScaleEffect* scale = nullptr;
    Build([&] {
        SceneObject* label = SceneObject::Create("Label");
        label->AddComponent<RectTransform>();
        label->AddComponent<Image>();
        fade = label->AddComponent<UIFadeInOutEffect>();
        fade->fadeValeu = 0.2f;
        fade->fadeTime = 0.5f;
        SceneObject* star = SceneObject::Create("Star");
        star->GetTransform().localScale = Vec3(1.0f);
        scale = star->AddComponent<UIScaleEffect>();
        scale->minScale = 0.9f;
        scale->maxScale = 1.2f;
        scale->scaleSpeedTime = 0.5f;
    });
    Image& image = *fade->GetComponent<Image>();
    Transform& star = scale->GetTransform();
    // The star's own scale is 1, so the limits come out as plain 1.2 and 0.9 on every axis, ready
    // after Build's one frame.
    EXPECT_EQ(scale->maxVector3, Vec3(1.2f));
    EXPECT_EQ(scale->minVector3, Vec3(0.9f));
    // Half cycles of 0.5 s, Linear: low at 0.5 s, high at 1 s, low again at 1.5 s, and on.
    for (int cycle = 0; cycle < 3; ++cycle) {
        RunFor(0.5);
        // Alpha covers 0.8 in 30 frames, about 0.027 a frame, and the scale covers 0.3, or 0.01 a
        // frame. The margins of 0.05 and 0.02 therefore forgive one frame of lag but not a drift
        // that grows from cycle to cycle.
        EXPECT_NEAR(image.color.a, 0.2f, 0.05f) << cycle;
        EXPECT_NEAR(star.localScale.x, 0.9f, 0.02f) << cycle;
        RunFor(0.5);
        EXPECT_NEAR(image.color.a, 1.0f, 0.05f) << cycle;
        EXPECT_NEAR(star.localScale.x, 1.2f, 0.02f) << cycle;
    }
}

TEST_F(Effects, ATabComesToItsFrontPosition) {
    SceneObject* tabs[3] = {};
    TabController* controller = nullptr;
    Build([&] {
        SceneObject* row = SceneObject::Create("Tabs");
        controller = row->AddComponent<TabController>();
        // There are three tabs but tabCount is 2: it matches the last sibling index, counted from
        // 0, and that is where the chosen tab must land. The tab that was second then moves down
        // to index 0.
        controller->tabCount = 2;
        for (auto*& tab : tabs) tab = SceneObject::Create("Tab", &row->GetTransform());
    });
    controller->SetTabFront(tabs[0]);
    EXPECT_EQ(tabs[0]->GetTransform().SiblingIndex(), 2);
    EXPECT_EQ(tabs[1]->GetTransform().SiblingIndex(), 0);
}

}  // namespace
