/*
 * Injects key presses into a scene of two panels and a popup and checks what the Sample component
 * does with them: which panel becomes active, what the finished animations leave behind, and what
 * the popup says. The first two tests share the fixture's scene, while the last runs an App of its
 * own with two listed scenes, because its key changes the scene.
 */
#include <gtest/gtest.h>

#include "Engine/Input/Input.h"
#include "PanelFixture.h"
#include "Demos/Panels/Sample.h"

using namespace PanelTests;

namespace {

class SampleTest : public PanelFixture {
protected:
    SampleTest() {
        first = AddPanel("test");
        second = AddPanel("test2");
        popup = AddPopup("message");
        SceneObject::Create("Sample")->AddComponent<Sample>();
        Begin();
    }

    // The key goes in before the frame, so the stepped frame is the one that reads it. The
    // animation it starts is left for Run to finish.
    void Press(Key key) {
        Input::InjectKey(key);
        app.StepFrames(1);
    }

    VUIPanelChild* first = nullptr;
    VUIPanelChild* second = nullptr;
    VUIPopupChild* popup = nullptr;
};

}  // namespace

TEST_F(SampleTest, KeysAAndSSwitchBetweenTheTwoTestPanels) {
    Press(Key::A);
    EXPECT_EQ(panelRoot->activePanel.Get(), first);
    Run(AnimationDone);
    Press(Key::S);
    EXPECT_EQ(panelRoot->activePanel.Get(), second);
    Run(AnimationDone);
    EXPECT_EQ(Alpha(first), 0.0f);
    EXPECT_EQ(Alpha(second), 1.0f);
}

TEST_F(SampleTest, KeyWOpensTheMessagePopupWithItsTexts) {
    Press(Key::W);
    Run(AnimationDone);
    EXPECT_EQ(popup->GetTransform().localScale, Vec3(1.0f));
    auto text = [&](const char* name) {
        return popup->GetTransform().Find(std::string(VUIPopupChild::BackgroundName) + "/" + name)
            ->GetSceneObject().GetComponent<Text>()->text;
    };
    EXPECT_EQ(text("Title"), "Bildirim !");
    EXPECT_EQ(text("Body"), "Bildirim Deniyrouz ");
}

TEST(Sample, KeyQLoadsTheFirstSceneOfTheList) {
    App app;
    app.AddScene("First", [](Scene&) {});
    app.AddScene("Keys", [](Scene&) { SceneObject::Create("Sample")->AddComponent<Sample>(); });
    app.LoadScene("Keys");
    app.StepFrames(1);
    Input::InjectKey(Key::Q);
    // Two frames: the first reads the key and asks for the load, which takes place in the next.
    app.StepFrames(2);
    EXPECT_EQ(app.ActiveScene().Name(), "First");
}
