/*
 * Logs how long after a start time given in the environment a step was reached.
 */
#include "Engine/Platform/Timeline.h"

#include <time.h>

#include <cstdlib>

#include "Engine/Log/Log.h"

namespace Engine::Platform::Timeline {

namespace {

// The start in nanoseconds of CLOCK_MONOTONIC, or -1 when none was given.
long long Start() {
    // Read once, on the first call; later changes to the environment have no effect.
    static const long long start = [] {
        const char* text = std::getenv("STRONGBOX_TIMELINE_START");
        if (!text || !*text) return -1LL;
        char* end = nullptr;
        const long long value = std::strtoll(text, &end, 10);
        // The whole text has to be a positive number: "12x" and "0" both give -1, which turns the
        // marks off.
        return end && *end == '\0' && value > 0 ? value : -1LL;
    }();
    return start;
}

}  // namespace

bool On() { return Start() >= 0; }

void Mark(const char* what) {
    const long long start = Start();
    if (start < 0) return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long nanoseconds = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
    Log::Info("timeline: {} at {:.1f} ms", what, static_cast<double>(nanoseconds - start) / 1e6);
}

}  // namespace Engine::Platform::Timeline
