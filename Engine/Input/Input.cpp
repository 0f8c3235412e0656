/*
 * Lets game code query and feed the current App's InputSystem through free functions. Queries read
 * the state built in the input phase, or an idle state when there is no system. The Inject
 * functions only queue events, so queries do not show them until an input phase has applied them.
 */
#include "Engine/Input/Input.h"

#include <cassert>

#include "Engine/Input/InputSystem.h"

namespace Engine::Input {

namespace {

InputSystem* System() { return App::HasCurrent() ? App::Current().FindSystem<InputSystem>() : nullptr; }

// What the queries read when there is no App (nothing pressed, nothing typed).
const InputSystem::FrameState& State() {
    // Static, because callers such as TypedText hand out references into it.
    static const InputSystem::FrameState idle;
    InputSystem* system = System();
    return system ? system->State() : idle;
}

void Queue(InputSystem::InputEvent event) {
    InputSystem* system = System();
    // With asserts compiled out, an event without a system is dropped.
    assert(system && "input fed without an App");
    if (system) system->Queue(std::move(event));
}

InputSystem::InputEvent PointerEvent(InputSystem::EventKind kind, Vec2 screen) {
    InputSystem::InputEvent e;
    e.kind = kind;
    e.position = screen;
    return e;
}

}  // namespace

bool PointerDown() { return State().pointerDown && !State().pointerConsumed; }
bool RawPointerDown() { return State().pointerDown; }
bool PointerHeld() { return State().pointerHeld; }
bool PointerUp() { return State().pointerUp; }
Vec2 PointerPosition() { return State().pointerPosition; }

bool KeyDown(Key key) {
    // Count is one past the last bit, and bitset::test would throw for it.
    return key != Key::Count && State().keysDown.test(static_cast<size_t>(key));
}

const std::string& TypedText() { return State().typedText; }

void ConsumePointerDown() {
    if (InputSystem* system = System()) system->ConsumePointerDown();
}

void InjectPointerDown(Vec2 screen) { Queue(PointerEvent(InputSystem::EventKind::PointerDown, screen)); }
void InjectPointerUp(Vec2 screen) { Queue(PointerEvent(InputSystem::EventKind::PointerUp, screen)); }
void InjectPointerMove(Vec2 screen) { Queue(PointerEvent(InputSystem::EventKind::PointerMove, screen)); }

void InjectKey(Key key) {
    InputSystem::InputEvent e;
    e.kind = InputSystem::EventKind::Key;
    e.key = key;
    Queue(std::move(e));
}

void InjectText(const std::string& utf8) {
    // An empty text event would still mark the frame as having keyboard input and hold back a
    // press queued behind it.
    if (utf8.empty()) return;
    InputSystem::InputEvent e;
    e.kind = InputSystem::EventKind::Text;
    e.text = utf8;
    Queue(std::move(e));
}

// One pointer change per frame spreads the two over the next two frames.
void InjectTap(Vec2 screen) {
    InjectPointerDown(screen);
    InjectPointerUp(screen);
}

}  // namespace Engine::Input
