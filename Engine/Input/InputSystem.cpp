/*
 * Drains the event queue into one frame's input state. OnInput applies events from the front until
 * Apply refuses one, which stays queued for the next frame. OnEndFrame clears the press, release,
 * key and text state, while the held flag and pointer position carry over.
 */
#include "Engine/Input/InputSystem.h"

namespace Engine {

void InputSystem::OnInput() {
    Batch batch;
    while (!queue_.empty() && Apply(queue_.front(), batch)) queue_.pop_front();
}

// With a key, a press and a release queued, the key lands in one frame, the press in the next and
// the release in the third.
bool InputSystem::TakesChange(Batch& batch) {
    if (batch.pointerChanged || batch.keyboard) return false;
    batch.pointerChanged = true;
    return true;
}

bool InputSystem::Apply(const InputEvent& event, Batch& batch) {
    FrameState& s = state_;
    switch (event.kind) {
        case EventKind::PointerDown:
            // A second press while held (another finger, a lost release) is only a move.
            if (!s.pointerHeld) {
                // Refusal comes before any state is touched, so the event can be applied whole
                // next frame.
                if (!TakesChange(batch)) return false;
                s.pointerHeld = true;
                s.pointerDown = true;
            }
            s.pointerPosition = event.position;
            return true;
        case EventKind::PointerUp:
            // A release with nothing held only moves the pointer and does not use up the frame's
            // change.
            if (s.pointerHeld) {
                if (!TakesChange(batch)) return false;
                s.pointerHeld = false;
                s.pointerUp = true;
            }
            s.pointerPosition = event.position;
            return true;
        case EventKind::PointerMove:
            s.pointerPosition = event.position;
            return true;
        case EventKind::Key:
            if (event.key != Key::Count) s.keysDown.set(static_cast<size_t>(event.key));
            batch.keyboard = true;
            return true;
        case EventKind::Text:
            s.typedText += event.text;
            batch.keyboard = true;
            return true;
    }
    return true;
}

void InputSystem::OnEndFrame() {
    state_.pointerDown = false;
    state_.pointerConsumed = false;
    state_.pointerUp = false;
    state_.keysDown.reset();
    state_.typedText.clear();  // keeps its capacity: no allocation per frame
}

}  // namespace Engine
