/*
 * Exercises the toggle, the slider and the input field on a real canvas, partly through their
 * setters and partly through injected taps, keys and text. Listeners record the events, so a test
 * can tell a change of value from a change that was also announced. Injected input takes effect
 * only when frames are stepped, and a tap needs two: one for the press and one for the release.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Engine/Input/Input.h"
#include "Engine/Scene/App.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UISystem.h"
#include "InterfaceFixture.h"

using namespace Engine;
using namespace InterfaceTests;

TEST(Toggle, RaisesValueChangedOnlyOnChangeAndShowsItsGraphicWhileOn) {
    App app(HalfScreen());
    Canvas* canvas = MakeCanvas();
    Toggle* toggle = nullptr;
    Image* knob = nullptr;
    {
        BuildScope build;
        RectTransform* rect = MakeElement(canvas->GetTransform(), {200, 100}, {0, 0}, "toggle");
        knob = MakeElement(rect->GetTransform(), {80, 80}, {50, 0}, "knob")->GetComponent<Image>();
        toggle = rect->GetSceneObject().AddComponent<Toggle>();
        toggle->graphic = knob;
        // Sets the starting state before a listener exists; the knob must follow even on this
        // silent path.
        toggle->SetIsOnWithoutNotify(false);
    }
    std::vector<bool> events;
    toggle->onValueChanged.AddListener([&](bool on) { events.push_back(on); });
    EXPECT_FALSE(knob->GetSceneObject().ActiveSelf());

    toggle->SetIsOn(false);
    EXPECT_TRUE(events.empty());
    toggle->SetIsOn(true);
    EXPECT_EQ(events, std::vector<bool>{true});
    EXPECT_TRUE(knob->GetSceneObject().ActiveSelf());
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_FALSE(knob->GetSceneObject().ActiveSelf());

    // The toggle covers x from -100 to 100 and the knob 10 to 90, so -60 hits the toggle's own
    // area.
    Input::InjectTap(ToScreen(*canvas, {-60, 0}));  // on the toggle, beside its hidden knob
    app.StepFrames(2);
    // The silent switch-off left no entry, so the second true comes from the tap.
    EXPECT_EQ(events, (std::vector<bool>{true, true}));
    EXPECT_TRUE(toggle->IsOn());
}

// The fill is stretched from the bar's left edge to the value, whatever the fill's pivot.
TEST(Slider, ClampsItsValueAndStretchesTheFill) {
    App app;
    Canvas* canvas = MakeCanvas();
    RectTransform* bar = MakeElement(canvas->GetTransform(), {800, 60}, {0, 0}, "bar");
    RectTransform* fill = MakeElement(bar->GetTransform(), {0, 0}, {0, 0}, "fill");
    // Anchored to the left edge over the full height with no width of its own; the slider widens
    // it by moving anchorMax.x.
    fill->SetAnchors({0, 0}, {0, 1});
    fill->SetAnchoredPosition({0, 0});
    auto* slider = bar->GetSceneObject().AddComponent<Slider>();
    slider->fillRect = fill;
    int events = 0;
    slider->onValueChanged.AddListener([&](float) { ++events; });

    struct Case {
        float set, value;
        int events;
    };
    // The third number is the running total of events. Setting 0.25 twice counts once, 1.5 after 2
    // clamps to the same 1 and stays silent, and NAN ends up as 0, which is a change from 1.
    const Case cases[] = {{0.25f, 0.25f, 1}, {0.25f, 0.25f, 1}, {-0.5f, 0, 2}, {2, 1, 3}, {1.5f, 1, 3}, {NAN, 0, 4}};
    for (const Case& c : cases) {
        slider->SetValue(c.set);
        EXPECT_EQ(slider->Value(), c.value) << c.set;
        EXPECT_EQ(events, c.events) << c.set;
        EXPECT_EQ(fill->anchorMax.x, c.value) << c.set;
        Vec3 corners[4];
        fill->WorldCorners(corners);
        // The 800-wide bar is centred at x 540, so its left edge is at 140; a value of 0.25 puts
        // the fill's right edge at 340.
        EXPECT_NEAR(corners[0].x, 540 - 400, 1e-3f) << c.set;
        EXPECT_NEAR(corners[3].x, 540 - 400 + 800 * c.value, 1e-3f) << c.set;
    }
}

// Holds a focusable field with its text and logs of both events. Members are built in declaration
// order, so app must stay first: the canvas and the elements are created inside it.
class InputFieldTest : public ::testing::Test {
protected:
    App app{HalfScreen()};
    Canvas* canvas = MakeCanvas();
    RectTransform* rect = MakeElement(canvas->GetTransform(), {600, 120}, {0, 400}, "field");
    Text* shown = SceneObject::Create("text", &rect->GetTransform())->AddComponent<Text>();
    InputField* field = nullptr;
    std::vector<std::string> changes, ends;

    void SetUp() override {
        field = rect->GetSceneObject().AddComponent<InputField>();
        field->textComponent = shown;
        field->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
        field->onEndEdit.AddListener([this](const std::string& s) { ends.push_back(s); });
    }
    void Tap(Vec2 reference) {
        Input::InjectTap(ToScreen(*canvas, reference));
        app.StepFrames(2);
    }
};

TEST_F(InputFieldTest, TypingAndBackspaceWorkInWholeCharacters) {
    // Text typed without focus is dropped, not saved up: the value read after the tap does not
    // contain the x.
    Input::InjectText("x");
    app.StepFrames(1);
    EXPECT_EQ(field->Value(), "") << "typing before a tap focuses it";

    Tap({0, 400});
    ASSERT_TRUE(field->IsFocused());
    // Four characters in 1 + 2 + 3 + 4 bytes. The backspaces below must take off 4 and then 3
    // bytes, never a part of a character.
    Input::InjectText("a\xC3\xB1\xE2\x82\xAC\xF0\x9F\x98\x80");  // "añ€😀"
    app.StepFrames(1);
    EXPECT_EQ(field->Value(), "a\xC3\xB1\xE2\x82\xAC\xF0\x9F\x98\x80");
    Input::InjectKey(Key::Backspace);
    app.StepFrames(1);
    EXPECT_EQ(field->Value(), "a\xC3\xB1\xE2\x82\xAC");
    Input::InjectKey(Key::Backspace);
    app.StepFrames(1);
    EXPECT_EQ(field->Value(), "a\xC3\xB1");
    EXPECT_EQ(shown->text, "a\xC3\xB1");
    // Text that arrives in one frame raises one event however many characters it has, so one input
    // and two backspaces make three.
    EXPECT_EQ(changes.size(), 3u);

    Input::InjectKey(Key::Return);
    app.StepFrames(1);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"a\xC3\xB1"});
}

TEST_F(InputFieldTest, KeepsToTheLimitAndDropsWhatIsNotText) {
    field->characterLimit = 4;
    Tap({0, 400});
    // A stray continuation byte, a truncated sequence, an overlong slash and a newline go.
    Input::InjectText("1\x80" "2\xE2\x82" "\xC0\xAF" "\n3\xC3\xA9" "5");
    // What remains is 1, 2, 3, é and 5. The limit counts characters, not bytes, so é takes one
    // place and the 5 no longer fits.
    app.StepFrames(1);
    EXPECT_EQ(field->Value(), "123\xC3\xA9");
    // The limit holds for values set from code as well as for typing.
    field->SetText("abcdef");
    EXPECT_EQ(field->Value(), "abcd");
    EXPECT_EQ(shown->text, "abcd");
}

TEST_F(InputFieldTest, PressElsewhereEndsTheEditAndTheBoardStillGetsIt) {
    BoardProbe* board = MakeBoardProbe();
    Tap({0, 400});
    // Text fed before a press arrives a frame ahead of it, so the 7 reaches the field before the
    // press ends the edit. Tap's two frames are used up by the typing and the press.
    Input::InjectText("7");
    Tap({0, -800});  // open space
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"7"});
    // Two taps but one press seen: the tap on the field was kept from the board.
    EXPECT_EQ(board->pressFrames.size(), 1u);
    Input::InjectText("8");
    app.StepFrames(1);
    EXPECT_EQ(field->Value(), "7");
}
