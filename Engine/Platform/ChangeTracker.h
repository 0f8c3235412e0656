#pragma once
// Things drawn in the frame before and in this one, each known by a key, a fingerprint of how it
// is drawn and the rectangle it covers: where the two pictures may differ. A thing that appeared,
// went or changed gives its old and its new rectangle; one unchanged gives none, and its
// rectangle is not worked out again.
//
//   tracker.Begin();
//   for (const Graphic* g : drawn) tracker.Add(g, printOf(g), [&] { return BoundsOf(*g); });
//   const bool reordered = tracker.End(changed);   // appends to `changed`
//
// Frames usually list the same things in the same order, which is checked in one pass; only a
// frame whose list differs looks its keys up.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Engine/Platform/ScreenRect.h"

namespace Engine::Platform {

class ChangeTracker {
public:
    void Begin() {
        current_.clear();
        cursor_ = 0;
        indexed_ = false;
        seen_.assign(previous_.size(), NotSeen);
    }

    // `measure()` gives the rectangle (or the few of a ScreenPlace) the thing covers now; it is
    // called only when the thing is new or its fingerprint changed.
    template <typename Measure>
    void Add(const void* key, uint64_t print, Measure&& measure) {
        const size_t before = Find(key);
        if (before != NotSeen) seen_[before] = current_.size();
        if (before != NotSeen && previous_[before].print == print) {
            current_.push_back({key, print, previous_[before].rect});
            return;
        }
        const ScreenPlace now = measure();
        current_.push_back({key, print, now});
        now.AppendTo(changed_);
        if (before != NotSeen) previous_[before].rect.AppendTo(changed_);
    }

    // Appends the rectangles of what changed since the last End to `changed`, and makes this
    // frame the one the next is compared with. True when things that both frames hold were drawn
    // in another order (what overlaps them may then look different).
    bool End(std::vector<ScreenRect>& changed);

    // The next frame is compared with nothing: everything in it is new.
    void Forget() {
        previous_.clear();
        current_.clear();
    }

private:
    static constexpr size_t NotSeen = static_cast<size_t>(-1);
    struct Entry {
        const void* key;
        uint64_t print;
        ScreenPlace rect;
    };

    size_t Find(const void* key);

    std::vector<Entry> previous_, current_;
    std::vector<size_t> seen_;  // for each previous entry, its place in this frame (NotSeen)
    std::vector<ScreenRect> changed_;
    size_t cursor_ = 0;  // the previous entry expected next while the lists agree
    bool indexed_ = false;
    std::unordered_map<const void*, size_t> index_;  // previous entries by key, once the lists disagree
};

inline size_t ChangeTracker::Find(const void* key) {
    if (!indexed_ && cursor_ < previous_.size() && previous_[cursor_].key == key) return cursor_++;
    if (!indexed_) {
        index_.clear();
        for (size_t i = 0; i < previous_.size(); ++i) index_.emplace(previous_[i].key, i);
        indexed_ = true;
    }
    const auto it = index_.find(key);
    return it == index_.end() || seen_[it->second] != NotSeen ? NotSeen : it->second;
}

inline bool ChangeTracker::End(std::vector<ScreenRect>& changed) {
    changed.insert(changed.end(), changed_.begin(), changed_.end());
    changed_.clear();
    bool reordered = false;
    size_t last = 0;
    bool any = false;
    for (size_t i = 0; i < previous_.size(); ++i) {
        if (seen_[i] == NotSeen) {
            previous_[i].rect.AppendTo(changed);
            continue;
        }
        if (any && seen_[i] < last) reordered = true;
        last = seen_[i], any = true;
    }
    previous_.swap(current_);
    current_.clear();
    return reordered;
}

}  // namespace Engine::Platform
