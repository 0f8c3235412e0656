/*
 * Feeds pointer, key and text events into Input and checks in which frame game code sees them. The
 * inject calls only queue; each stepped frame takes a share of the queue, and a recorder component
 * notes what an update can read. Since the recorder adds one entry per frame, the index in its
 * list is the number of the step. The order of feeding is kept, and events are split over frames
 * where a press would otherwise be lost.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Input/Input.h"
#include "Engine/Scene/App.h"
#include "Engine/Scene/SceneObject.h"

using namespace Engine;

namespace {

// What game code sees of the pointer in one frame's update.
struct Seen {
    // down can be hidden by a consumer and raw cannot; held spans the whole press, while up marks
    // the frame of the release.
    bool down, raw, held, up;
    Vec2 position;
    bool escape, back;
    std::string text;
};

// Samples in the update phase, as gameplay components do, so it sees the effect of components that
// update before it.
class InputRecorder : public Component {
public:
    std::vector<Seen> frames;

protected:
    void OnUpdate() override {
        frames.push_back({Input::PointerDown(), Input::RawPointerDown(), Input::PointerHeld(), Input::PointerUp(),
                          Input::PointerPosition(), Input::KeyDown(Key::Escape), Input::KeyDown(Key::Backspace),
                          Input::TypedText()});
    }
};

class PressTaker : public Component {
protected:
    // Called on every frame, with or without a press.
    void OnUpdate() override { Input::ConsumePointerDown(); }
};

InputRecorder* MakeRecorder() { return SceneObject::Create("Recorder")->AddComponent<InputRecorder>(); }

}  // namespace

TEST(Input, TapIsDownInTheNextFrameAndUpInTheOneAfter) {
    App app;
    auto* rec = MakeRecorder();
    app.StepFrames(1);  // nothing fed: an idle frame
    // Press and release are queued together, yet they must come out in two frames, or the press
    // would be over before an update saw it.
    Input::InjectTap({100, 200});
    app.StepFrames(3);
    ASSERT_EQ(rec->frames.size(), 4u);
    EXPECT_FALSE(rec->frames[0].raw || rec->frames[0].held || rec->frames[0].up);

    const Seen& press = rec->frames[1];
    EXPECT_TRUE(press.down && press.raw && press.held);
    EXPECT_FALSE(press.up);
    EXPECT_EQ(press.position, Vec2(100, 200));

    const Seen& release = rec->frames[2];
    EXPECT_FALSE(release.down || release.raw || release.held);
    EXPECT_TRUE(release.up);

    const Seen& after = rec->frames[3];
    EXPECT_FALSE(after.down || after.held || after.up);
}

TEST(Input, EventsFedTogetherBeginOnePressPerFrameInOrder) {
    App app;
    auto* rec = MakeRecorder();
    Input::InjectTap({10, 10});
    Input::InjectKey(Key::Escape);  // fed after the first release: arrives with it
    Input::InjectPointerMove({15, 15});
    Input::InjectTap({20, 20});
    // Expected split: press at 10; release with Escape and the move; press at 20; release; an idle
    // frame.
    app.StepFrames(5);
    ASSERT_EQ(rec->frames.size(), 5u);
    const auto& f = rec->frames;
    EXPECT_TRUE(f[0].down && !f[0].escape);
    EXPECT_EQ(f[0].position, Vec2(10, 10));
    EXPECT_TRUE(f[1].up && f[1].escape);
    EXPECT_EQ(f[1].position, Vec2(15, 15));  // the move rides along until the next press
    EXPECT_TRUE(f[2].down && !f[2].escape);
    EXPECT_EQ(f[2].position, Vec2(20, 20));
    EXPECT_TRUE(f[3].up);
    EXPECT_FALSE(f[4].down || f[4].up || f[4].held);
}

// The interface handles a frame's press before its typing, so typing fed first goes first.
TEST(Input, TypingFedBeforeAPressArrivesAFrameAhead) {
    App app;
    auto* rec = MakeRecorder();
    Input::InjectText("q");
    Input::InjectTap({10, 10});
    Input::InjectKey(Key::Escape);
    app.StepFrames(3);
    // The text has frame 0 to itself, the press comes in frame 1, and Escape, fed after the tap,
    // arrives with the release in frame 2.
    const auto& f = rec->frames;
    EXPECT_EQ(f[0].text, "q");
    EXPECT_FALSE(f[0].raw);
    EXPECT_TRUE(f[1].down && f[1].text.empty());
    EXPECT_TRUE(f[2].up && f[2].escape);
}

TEST(Input, ASecondPressWhileHeldIsOnlyAMove) {
    App app;
    auto* rec = MakeRecorder();
    Input::InjectPointerDown({1, 1});
    app.StepFrames(1);
    // The pointer is already down, so this must not start another press: held stays true, down
    // stays false, and only the position changes.
    Input::InjectPointerDown({2, 2});
    app.StepFrames(1);
    Input::InjectPointerUp({3, 3});
    Input::InjectPointerUp({4, 4});  // a release without a press changes nothing
    app.StepFrames(2);
    const auto& f = rec->frames;
    EXPECT_TRUE(f[0].down);
    EXPECT_TRUE(f[1].held && !f[1].down);
    EXPECT_EQ(f[1].position, Vec2(2, 2));
    EXPECT_TRUE(f[2].up);
    // Both releases fall into one frame; the second raises no extra up, but the position still
    // follows it.
    EXPECT_EQ(f[2].position, Vec2(4, 4));
    EXPECT_FALSE(f[3].up);
}

TEST(Input, TakenPressIsHiddenFromPointerDownButNotFromRaw) {
    App app;
    SceneObject::Create("Interface")->AddComponent<PressTaker>();  // updates before the recorder
    auto* rec = MakeRecorder();
    Input::InjectTap({5, 5});
    app.StepFrames(1);
    ASSERT_EQ(rec->frames.size(), 1u);
    EXPECT_FALSE(rec->frames[0].down);
    // Taking the press hides only its start; the pointer still counts as held.
    EXPECT_TRUE(rec->frames[0].raw && rec->frames[0].held);
}

TEST(Input, KeysAndTypedTextLastOneFrame) {
    App app;
    auto* rec = MakeRecorder();
    Input::InjectKey(Key::Backspace);
    Input::InjectText("h\xC3\xA9");  // "hé"
    Input::InjectText("!");
    app.StepFrames(2);
    ASSERT_EQ(rec->frames.size(), 2u);
    EXPECT_TRUE(rec->frames[0].back);
    EXPECT_FALSE(rec->frames[0].escape);
    // Texts fed for the same frame are joined in the order they came.
    EXPECT_EQ(rec->frames[0].text, "h\xC3\xA9!");
    EXPECT_FALSE(rec->frames[1].back);
    EXPECT_EQ(rec->frames[1].text, "");
}
