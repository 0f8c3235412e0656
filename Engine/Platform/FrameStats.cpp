/*
 * Collects the work time of each counted frame and turns it into a one-line summary. Add writes
 * three parallel ring buffers at the same slot and keeps a running sum and maximum over all
 * frames. Summary and WriteTimes walk the rings from the oldest kept frame to the newest. Add must
 * be called from one thread throughout, because the CPU figure is a difference of the calling
 * thread's own clock.
 */
#include "Engine/Platform/FrameStats.h"

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <fmt/format.h>

#include "Engine/Log/Log.h"

namespace Engine::Platform {

namespace {

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace

void FrameStats::Add(double seconds) {
    const auto now = std::chrono::steady_clock::now();
    const double cpu = ThreadCpuMs();
    // The first frame has no predecessor, so its CPU time comes out as 0.
    if (count_ == 0) first_ = now, lastCpu_ = cpu;
    recent_[count_ % Kept] = static_cast<float>(seconds);
    at_[count_ % Kept] = std::chrono::duration<float, std::milli>(now - first_).count();
    cpu_[count_ % Kept] = static_cast<float>(cpu - lastCpu_);
    lastCpu_ = cpu;
    ++count_;
    sum_ += seconds;
    worst_ = std::max(worst_, seconds);
}

std::string FrameStats::Summary() const {
    if (count_ == 0) return "frame work: no frames";
    const size_t kept = static_cast<size_t>(std::min<uint64_t>(count_, Kept));
    // Once the ring is full, the next slot to be overwritten holds the oldest frame: after 5000
    // frames that is 5000 % 4096 = 904.
    const size_t oldest = count_ > Kept ? static_cast<size_t>(count_ % Kept) : 0;
    int over = 0, run = 0, longest = 0;
    for (size_t i = 0; i < kept; ++i) {
        const bool slow = recent_[(oldest + i) % Kept] > FrameBudget;
        over += slow;
        // Slow, slow, fast, slow gives three over budget and a longest run of 2.
        run = slow ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    // Sorts a copy, since runs and the written file need the rings in time order.
    std::vector<float> sorted(recent_.begin(), recent_.begin() + static_cast<std::ptrdiff_t>(kept));
    std::sort(sorted.begin(), sorted.end());
    auto percentile = [&sorted](double p) {
        // With 10 frames the median is index 5, the sixth smallest, and the 99th percentile index
        // 9, the slowest.
        return 1000.0 * sorted[std::min(sorted.size() - 1, static_cast<size_t>(p * static_cast<double>(sorted.size())))];
    };
    if (const char* path = std::getenv("STRONGBOX_FRAME_TIMES"); path && *path) WriteTimes(path);
    return fmt::format(
        "frame work: mean {:.2f} ms, median {:.2f} ms, 95th percentile {:.2f} ms, 99th percentile {:.2f} ms, worst "
        "{:.2f} ms; {} over {:.1f} ms, at most {} in a row",
        1000.0 * sum_ / static_cast<double>(count_), percentile(0.5), percentile(0.95), percentile(0.99),
        1000.0 * worst_, over, 1000.0 * FrameBudget, longest);
}

void FrameStats::WriteTimes(const char* path) const {
    std::FILE* file = std::fopen(path, "w");
    if (!file) {
        Log::Warning("the frame times cannot be written to {}", path);
        return;
    }
    const size_t kept = static_cast<size_t>(std::min<uint64_t>(count_, Kept));
    const size_t oldest = count_ > Kept ? static_cast<size_t>(count_ % Kept) : 0;
    for (size_t i = 0; i < kept; ++i) {
        const size_t k = (oldest + i) % Kept;
        std::fprintf(file, "%.2f %.3f %.3f\n", at_[k], 1000.0 * recent_[k], cpu_[k]);
    }
    std::fclose(file);
}

}  // namespace Engine::Platform
