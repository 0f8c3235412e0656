#pragma once
// A spell in which nothing writes what a frame draws: the frame being drawn, after all of the
// frame's logic. What keeps a value worked out from plain fields (a transform's world matrix, a
// material's version) checks the fields once a spell instead of at every read.
//
//   { const Reading reading; renderer.Draw(...); }   // each transform checked once
//
// A write made during a spell all the same is not lost: it shows at the first check after it.
#include <cstdint>

namespace Engine {

class Reading {
public:
    Reading() : outer_(current_) {
        if (outer_ == 0) current_ = ++last_;
    }
    ~Reading() { current_ = outer_; }
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;

    // The open spell, 0 when none is.
    static uint64_t Current() { return current_; }

private:
    uint64_t outer_;
    static inline uint64_t current_ = 0;
    static inline uint64_t last_ = 0;
};

}  // namespace Engine
