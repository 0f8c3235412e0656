#pragma once
// Input as game code sees it: the primary pointer (mouse or first touch) and a few keys.
//
//   if (Input::PointerDown()) { Vec2 p = Input::PointerPosition(); ... }
//   if (Input::KeyDown(Key::Escape)) ...
//
// PointerDown() is true in the one frame in which the press began, and false if the interface
// took that press. Positions are screen pixels of the game area, origin at the bottom left.
//
// Events are fed between frames by the platform, by `simulate` and by tests (Inject*); they take
// effect in the input phase of the next frame, one press per frame.
#include <string>

#include "Engine/Math/Math.h"

namespace Engine {

enum class Key { Escape, Return, Backspace, Space, A, S, W, Q, D, F1, Count };

namespace Input {
bool PointerDown();       // began this frame and not taken by the interface
bool RawPointerDown();    // began this frame, taken or not
bool PointerHeld();
bool PointerUp();         // went up this frame
Vec2 PointerPosition();
bool KeyDown(Key key);    // went down this frame
const std::string& TypedText();  // text typed this frame (UTF-8)

// The interface took this frame's press.
void ConsumePointerDown();

void InjectPointerDown(Vec2 screen);
void InjectPointerUp(Vec2 screen);
void InjectPointerMove(Vec2 screen);
void InjectKey(Key key);
void InjectText(const std::string& utf8);
// A whole tap: down in the next frame, up in the frame after.
void InjectTap(Vec2 screen);
}  // namespace Input

}  // namespace Engine
