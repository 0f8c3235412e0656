#pragma once
// The input system: holds the events fed between frames (Input::Inject*) and turns them into
// this frame's pointer and key state in the input phase, before the interface system looks at
// the press. Made first by the App, so it steps before every other system.
//
// Each frame applies the queued events in order up to the second pointer change (a press or a
// release): one change per frame, so a down and an up fed together land in two frames and the
// press is seen held in between. Keys and text typed before a change wait for a frame of their
// own, so within a frame the pointer change comes first and the keyboard after it (the order in
// which the interface handles them).
#include <bitset>
#include <deque>
#include <string>

#include "Engine/Input/Input.h"
#include "Engine/Scene/App.h"

namespace Engine {

class InputSystem : public FrameSystem {
public:
    void OnInput() override;
    void OnEndFrame() override;

    enum class EventKind { PointerDown, PointerUp, PointerMove, Key, Text };
    struct InputEvent {
        EventKind kind = EventKind::PointerMove;
        Vec2 position{0.0f};
        Key key = Key::Escape;
        std::string text;
    };
    // Between frames (through Input::Inject*): applied in the next input phase.
    void Queue(InputEvent event) { queue_.push_back(std::move(event)); }
    size_t QueuedEvents() const { return queue_.size(); }

    // This frame's state, read through Input::*.
    struct FrameState {
        bool pointerDown = false;  // the press began this frame
        bool pointerConsumed = false;
        bool pointerHeld = false;
        bool pointerUp = false;
        Vec2 pointerPosition{0.0f};
        std::bitset<static_cast<size_t>(Key::Count)> keysDown;
        std::string typedText;
    };
    const FrameState& State() const { return state_; }
    void ConsumePointerDown() { state_.pointerConsumed = state_.pointerDown; }

private:
    // What the frame has applied so far.
    struct Batch {
        bool pointerChanged = false;
        bool keyboard = false;
    };
    // Applies one event; false (and nothing applied) when it belongs to the next frame.
    bool Apply(const InputEvent& event, Batch& batch);
    // A press or release may join the frame only as its first pointer change, before any keys.
    static bool TakesChange(Batch& batch);

    std::deque<InputEvent> queue_;
    FrameState state_;
};

}  // namespace Engine
