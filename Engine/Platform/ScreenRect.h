#pragma once
// A rectangle of pixels of the world's buffer: [x0, x1) x [y0, y1), rows from the bottom.
//
//   const ScreenRect both = a.Union(b);
//   if (!a.Intersect(b).Empty()) ...;
#include <algorithm>

namespace Engine::Platform {

struct ScreenRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    int Width() const { return x1 - x0; }
    int Height() const { return y1 - y0; }
    long Area() const { return Empty() ? 0 : static_cast<long>(x1 - x0) * (y1 - y0); }
    ScreenRect Union(const ScreenRect& o) const {
        if (o.Empty()) return *this;
        if (Empty()) return o;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    ScreenRect Intersect(const ScreenRect& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    bool operator==(const ScreenRect&) const = default;
};

}  // namespace Engine::Platform
