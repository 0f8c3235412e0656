#pragma once
// Gives the heap's free memory back to the system after a spell of making and freeing: the
// graphics driver's compiler frees most of what it takes while shaders are made, and the C
// library keeps those pages in the process. Looked at every couple of seconds, on a frame that
// was not drawn (the game at rest, so a frame being played never waits for it), when frames
// were drawn since the last look (a still game allocates nothing) and several megabytes lie free.
//
//   HeapTrim trim;
//   trim.AfterFrame(drew);   // once a frame
#include <malloc.h>

#include <cstddef>
#include <cstdint>

namespace Engine::Platform {

class HeapTrim {
public:
    static constexpr uint64_t CheckEveryFrames = 120;
    static constexpr size_t WorthTrimming = 4u << 20;

    void AfterFrame(bool drew) {
        drawnSince_ = drawnSince_ || drew;
        if (++frames_ < CheckEveryFrames || drew || !drawnSince_) return;
        frames_ = 0;
        drawnSince_ = false;
#if defined(__GLIBC__)
        if (mallinfo2().fordblks < WorthTrimming) return;
        malloc_trim(0);
        ++trims_;
#endif
    }
    int Trims() const { return trims_; }

private:
    uint64_t frames_ = 0;
    bool drawnSince_ = true;  // the frames before the first look made everything there is
    int trims_ = 0;
};

}  // namespace Engine::Platform
