#pragma once
// The size of the first window: the one asked for, made smaller (never larger) until it fits the
// display's usable area with room left for the title bar, keeping its portrait shape. A 540 x 1170
// window on a 1920 x 1080 desktop opens at about 473 x 1024 instead of running off the screen.
//
//   Vec2 size = FitWindowToDisplay({540, 1170}, {usable.w, usable.h});
//
// Plain arithmetic, header only, so tests check it without a window.
#include <algorithm>
#include <cmath>

#include "Engine/Math/Math.h"

namespace Engine::Platform {

inline constexpr int TitleBarAllowance = 56;  // the window manager's frame above the window
inline constexpr int SmallestWindowHeight = 240;
// Below this the game's text and a wide board's keys are too small to use: the window cannot be
// made smaller, unless the display itself is (then the first window's size is the floor).
inline constexpr Vec2 UsableWindowSize{320, 693};

// `usable` of zero or less (unknown) keeps the size asked for.
inline Vec2 FitWindowToDisplay(Vec2 requested, Vec2 usable) {
    if (requested.x <= 0 || requested.y <= 0 || usable.x <= 0 || usable.y <= 0) return requested;
    const float room = std::max(usable.y - TitleBarAllowance, static_cast<float>(SmallestWindowHeight));
    const float scale = std::min({1.0f, room / requested.y, usable.x / requested.x});
    return {std::floor(requested.x * scale), std::floor(requested.y * scale)};
}

// The smallest size the window may be resized to, given the size it opened at.
inline Vec2 MinimumWindowSize(Vec2 opened) {
    return {std::min(UsableWindowSize.x, opened.x), std::min(UsableWindowSize.y, opened.y)};
}

}  // namespace Engine::Platform
