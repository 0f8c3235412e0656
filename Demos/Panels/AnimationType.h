#pragma once
// How a panel or popup opens, closes and hides. The slide names do not follow the axis:
// `horizontal` slides along local y and `vertical` along local x, which saved layouts rely on.

enum class AnimationType : int {
    alpha = 0,       // fades in and out in place
    horizontal = 1,  // slides in from, and out to, one canvas height above (local y)
    vertical = 2,    // slides in from, and out to, one canvas width aside (local x)
    popup = 3,       // grows from nothing and shrinks back to nothing
    popupAlert = 4,  // grows from nothing and shrinks to half size while fading out
};
