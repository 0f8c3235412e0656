#pragma once
// A rectangle of pixels, and the few rectangles a frame draws again: where its picture changed.
//
//   std::vector<ScreenRect> changed = {keyBefore, keyNow, counter};
//   Disjoint(changed, 4);          // no pixel in two of them, at most four
//   for (const ScreenRect& r : changed) gl::Scissor(r.x0, r.y0, r.Width(), r.Height());
#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace Engine::Platform {

// Pixels [x0, x1) x [y0, y1) of a buffer, rows from the bottom.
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
    bool Overlaps(const ScreenRect& o) const { return !Intersect(o).Empty(); }
    bool operator==(const ScreenRect&) const = default;
};

// A thing's place as a few rectangles (a slanted shadow as bands of the rectangle around it).
struct ScreenPlace {
    static constexpr size_t Most = 6;
    std::array<ScreenRect, Most> rects{};
    size_t count = 0;

    ScreenPlace() = default;
    ScreenPlace(const ScreenRect& r) { Add(r); }  // NOLINT: a rectangle is a place
    void Add(const ScreenRect& r) {
        if (r.Empty()) return;
        if (count < Most) rects[count++] = r;
        else rects[Most - 1] = rects[Most - 1].Union(r);
    }
    void AppendTo(std::vector<ScreenRect>& out) const { out.insert(out.end(), rects.begin(), rects.begin() + count); }
};

// Rewrites `rects` as at most `most` rectangles that share no pixel and cover at least what they
// covered: overlapping ones become one, so do two whose joint rectangle adds only a few pixels
// (another pass costs more), and while there are too many, the two whose joint rectangle adds
// the fewest are joined. Blended drawing over such rectangles one at a time then touches every
// pixel once. Empty ones are dropped.
inline void Disjoint(std::vector<ScreenRect>& rects, size_t most) {
    // Joining two rectangles that add fewer new pixels than this is cheaper than a pass of its own.
    constexpr long JoinSlack = 64 * 64;
    auto Added = [](const ScreenRect& a, const ScreenRect& b) { return a.Union(b).Area() - a.Area() - b.Area(); };
    std::erase_if(rects, [](const ScreenRect& r) { return r.Empty(); });
    most = std::max<size_t>(1, most);
    // Each join makes one rectangle fewer, and a joined rectangle may now overlap another: start
    // again until no pair is left to join.
    for (bool joined = true; joined;) {
        joined = false;
        size_t bestA = 0, bestB = 0;
        long best = -1;
        for (size_t a = 0; a < rects.size() && !joined; ++a)
            for (size_t b = a + 1; b < rects.size(); ++b) {
                const long added = Added(rects[a], rects[b]);
                if (rects[a].Overlaps(rects[b]) || added <= JoinSlack) {
                    rects[a] = rects[a].Union(rects[b]);
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(b));
                    joined = true;
                    break;
                }
                if (best < 0 || added < best) best = added, bestA = a, bestB = b;
            }
        if (!joined && rects.size() > most) {
            rects[bestA] = rects[bestA].Union(rects[bestB]);
            rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bestB));
            joined = true;
        }
    }
}

}  // namespace Engine::Platform
