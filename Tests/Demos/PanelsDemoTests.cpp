/*
 * Loads the panels-demo scene and operates it through its own buttons and keys, checking after
 * each step which panel is active and whether the message popup is open. The fixture and Click
 * each run a full second, so that loading and animations are over before a test looks at the
 * result.
 */
#include <gtest/gtest.h>

#include "Engine/Input/Input.h"
#include "Engine/Scene/App.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Graphic.h"
#include "Demos/DemoScenes.h"
#include "Scenes/StartupSettings.h"
#include "Demos/Panels/VUIPanel.h"
#include "Demos/Panels/VUIPanelChild.h"
#include "Demos/Panels/VUIPopup.h"
#include "Demos/Panels/VUIPopupChild.h"

using namespace Engine;

namespace {

class PanelsDemoTest : public ::testing::Test {
protected:
    PanelsDemoTest() {
        Strongbox::StartupSettings settings;
        settings.firstScene = "panels-demo";
        EXPECT_TRUE(Strongbox::RegisterDemoScene(app, settings));
        app.RunFor(1.0);
    }

    void Click(const char* name) {
        SceneObject* o = SceneObject::Find(name);
        // A missing object ends only this helper, not the calling test, which goes on with its
        // next check.
        ASSERT_NE(o, nullptr) << name;
        o->GetComponent<Button>()->Click();
        app.RunFor(1.0);
    }

    App app;
};

}  // namespace

TEST_F(PanelsDemoTest, ButtonsSwitchPanelsAndTheAnswerOfTheMessageShows) {
    EXPECT_EQ(VUIPanel::instance->activePanel.Get(), VUIPanel::Get("test"));
    Click("ShopButton");
    EXPECT_EQ(VUIPanel::instance->activePanel.Get(), VUIPanel::Get("test2"));
    Click("HomeButton");
    EXPECT_EQ(VUIPanel::instance->activePanel.Get(), VUIPanel::Get("test"));

    Click("MessageButton");
    VUIPopupChild* popup = VUIPopup::Get("message");
    ASSERT_NE(popup, nullptr);
    // A popup rests at scale one when open and at scale zero when hidden.
    EXPECT_EQ(popup->GetTransform().localScale, Vec3(1.0f));
    // One click both records the answer and closes the popup.
    Click("Yes");
    EXPECT_EQ(popup->GetTransform().localScale, Vec3(0.0f));
    EXPECT_EQ(SceneObject::Find("Answer")->GetComponent<Text>()->text, "Answer: yes");
}

TEST_F(PanelsDemoTest, KeysDriveTheSamePanels) {
    // An injected key takes effect only once frames run. S opens the panel that ShopButton opens,
    // and W the popup that MessageButton opens.
    Input::InjectKey(Key::S);
    app.RunFor(1.0);
    EXPECT_EQ(VUIPanel::instance->activePanel.Get(), VUIPanel::Get("test2"));
    Input::InjectKey(Key::W);
    app.RunFor(1.0);
    EXPECT_EQ(VUIPopup::Get("message")->GetTransform().localScale, Vec3(1.0f));
}
