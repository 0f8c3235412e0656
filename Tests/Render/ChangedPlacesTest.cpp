// Where a frame differs from the one before: the rectangles of what changed, came or went, and
// their rewriting into a few that share no pixel.
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Platform/ChangeTracker.h"
#include "Engine/Platform/ScreenRect.h"

namespace {

using Engine::Platform::ChangeTracker;
using Engine::Platform::Disjoint;
using Engine::Platform::ScreenRect;

// Rectangles are half open: one from 0 to 10 holds pixel 9 but not 10, so neighbours that share an
// edge share no pixel.
bool Covers(const std::vector<ScreenRect>& rects, int x, int y) {
    for (const ScreenRect& r : rects)
        if (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1) return true;
    return false;
}

TEST(ChangedPlacesTest, DisjointRectanglesCoverEveryPixelOnceAndAreFew) {
    // In the chain the first two do not touch, but the strip from 90 to 310 overlaps both, so all
    // three must end as one. The close pair lies 10 rows apart, and the last five are separate but
    // must fit a limit of 3.
    struct Case {
        const char* what;
        std::vector<ScreenRect> rects;
        size_t most;
        size_t expected;  // rectangles left
    } cases[] = {
        {"far apart stay apart", {{0, 0, 100, 100}, {400, 800, 500, 900}}, 4, 2},
        {"overlapping become one", {{0, 0, 100, 100}, {50, 50, 150, 150}}, 4, 1},
        {"a chain of overlaps becomes one", {{0, 0, 100, 100}, {300, 0, 400, 100}, {90, 0, 310, 20}}, 4, 1},
        {"close ones are joined", {{0, 0, 100, 100}, {0, 110, 100, 200}}, 4, 1},
        {"empty ones go", {{0, 0, 100, 100}, {5, 5, 5, 50}, {}}, 4, 1},
        {"too many are joined down", {{0, 0, 90, 90}, {300, 0, 390, 90}, {0, 600, 90, 690}, {300, 600, 390, 690}, {0, 1000, 90, 1090}},
         3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Disjoint rewrites its argument in place, so it gets a copy and the original stays for
        // the cover check.
        std::vector<ScreenRect> rects = c.rects;
        Disjoint(rects, c.most);
        EXPECT_EQ(rects.size(), c.expected);
        for (size_t a = 0; a < rects.size(); ++a)
            for (size_t b = a + 1; b < rects.size(); ++b) EXPECT_FALSE(rects[a].Overlaps(rects[b]));
        for (const ScreenRect& r : c.rects) {
            // Every seventh pixel is sampled to keep this quick; an empty rectangle gives no
            // samples.
            for (int x = r.x0; x < r.x1; x += 7)
                for (int y = r.y0; y < r.y1; y += 7) ASSERT_TRUE(Covers(rects, x, y)) << x << "," << y;
        }
    }
}

// Things are keyed by address; their rectangles are what `measure` returns.
struct Thing {
    // Stands for the thing's looks: as long as it stays the same, the tracker does not ask for the
    // rectangle again.
    uint64_t print;
    ScreenRect rect;
};

class Tracked {
public:
    // Plays one frame: Begin, an Add for each thing in drawing order, then End, which fills in the
    // changed rectangles and returns whether the order differs.
    std::vector<ScreenRect> Frame(const std::vector<Thing*>& things, bool* reordered = nullptr) {
        tracker_.Begin();
        for (Thing* t : things)
            tracker_.Add(t, t->print, [&] {
                ++measured;
                return t->rect;
            });
        std::vector<ScreenRect> changed;
        const bool order = tracker_.End(changed);
        if (reordered) *reordered = order;
        return changed;
    }
    int measured = 0;

private:
    ChangeTracker tracker_;
};

TEST(ChangedPlacesTest, OnlyWhatChangedCameOrWentGivesItsRectangles) {
    Thing key{1, {0, 0, 10, 10}}, counter{2, {100, 100, 120, 110}}, toast{3, {50, 50, 60, 60}};
    Tracked tracked;
    EXPECT_EQ(tracked.Frame({&key, &counter}).size(), 2u) << "everything is new in the first frame";

    tracked.measured = 0;
    EXPECT_TRUE(tracked.Frame({&key, &counter}).empty());
    EXPECT_EQ(tracked.measured, 0) << "an unchanged thing is not measured again";

    const ScreenRect before = key.rect;
    // The print has to change along with the rectangle, or the move would go unnoticed. The old
    // place comes from what the tracker remembered.
    key.print = 10, key.rect = {5, 0, 15, 10};
    EXPECT_EQ(tracked.Frame({&key, &counter}), (std::vector<ScreenRect>{key.rect, before})) << "where it is and was";

    // The counter moves from second to third place here, which does not count as a change of its
    // own.
    EXPECT_EQ(tracked.Frame({&key, &toast, &counter}), (std::vector<ScreenRect>{toast.rect})) << "one came in between";
    EXPECT_EQ(tracked.Frame({&key, &counter}), (std::vector<ScreenRect>{toast.rect})) << "and went";

    bool reordered = false;
    EXPECT_TRUE(tracked.Frame({&counter, &key}, &reordered).empty());
    EXPECT_TRUE(reordered) << "the same things drawn in another order";
    // Order is compared with the frame just before, so drawing the new order again clears the
    // flag.
    tracked.Frame({&counter, &key}, &reordered);
    EXPECT_FALSE(reordered);
}

}  // namespace
