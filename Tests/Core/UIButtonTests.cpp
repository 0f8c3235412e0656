// The button binding the game's buttons stand on: a click reaches the action while the binding
// lives, and a binding without a button says so.
#include <gtest/gtest.h>

#include "Core/UI/UIButton.h"
#include "Engine/Log/Log.h"
#include "Engine/Scene/App.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Controls.h"

namespace {

class CountingButton : public Core::UI::UIButton {
public:
    int actions = 0;

protected:
    void DoAction() override { ++actions; }
};

}  // namespace

TEST(UIButton, ClickCallsTheActionUntilDestroyed) {
    Engine::App app;
    Engine::SceneObject* o = Engine::SceneObject::Create("button");
    auto* button = o->AddComponent<Engine::Button>();
    auto* bound = o->AddComponent<CountingButton>();
    button->Click();
    EXPECT_EQ(bound->actions, 1);
    Engine::Component::Destroy(bound);
    app.StepFrames(1);
    button->Click();
    EXPECT_EQ(button->onClick.ListenerCount(), 0u);
}

TEST(UIButton, WithoutAButtonCreationFailsAndBindsNothing) {
    Engine::App app;
    Engine::Log::Capture log;
    Engine::SceneObject* o = Engine::SceneObject::Create("bare");
    auto* bound = o->AddComponent<CountingButton>();
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "Button component not found!"));
    EXPECT_EQ(bound->actions, 0);
}
