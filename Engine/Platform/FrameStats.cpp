#include "Engine/Platform/FrameStats.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>

namespace Engine::Platform {

void FrameStats::Add(double seconds) {
    recent_[count_ % Kept] = static_cast<float>(seconds);
    ++count_;
    sum_ += seconds;
    worst_ = std::max(worst_, seconds);
}

std::string FrameStats::Summary() const {
    if (count_ == 0) return "frame work: no frames";
    std::vector<float> kept(recent_.begin(), recent_.begin() + std::min<uint64_t>(count_, Kept));
    std::sort(kept.begin(), kept.end());
    auto percentile = [&kept](double p) {
        return 1000.0 * kept[std::min(kept.size() - 1, static_cast<size_t>(p * static_cast<double>(kept.size())))];
    };
    return fmt::format(
        "frame work: mean {:.2f} ms, median {:.2f} ms, 95th percentile {:.2f} ms, 99th percentile {:.2f} ms, worst "
        "{:.2f} ms",
        1000.0 * sum_ / static_cast<double>(count_), percentile(0.5), percentile(0.95), percentile(0.99),
        1000.0 * worst_);
}

}  // namespace Engine::Platform
