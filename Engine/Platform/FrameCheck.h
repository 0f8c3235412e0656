#pragma once
// A check of frames drawn only where they changed (STRONGBOX_FRAME_CHECK=folder): every tenth
// one is read back, drawn again whole and compared with it pixel by pixel; the worst pair so far
// is saved in the folder, with the rectangles the partial frame drew outlined in yellow.
//
//   FrameCheck check(folder);
//   if (check.Due(partialFrames)) check.Compare(area, damage.Window(), [&] { ...draw it whole... }, frame);
//   Log::Info("{}", check.Summary());
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Platform/Letterbox.h"
#include "Engine/Platform/ScreenRect.h"

namespace Engine::Platform {

class FrameCheck {
public:
    static constexpr uint64_t EveryFrames = 10;
    // A pixel counts as off when a channel differs by more than this many levels.
    static constexpr int Levels = 4;

    explicit FrameCheck(std::string folder = {}) : folder_(std::move(folder)) {}
    bool On() const { return !folder_.empty(); }
    bool Due(uint64_t partialFrames) const { return On() && partialFrames % EveryFrames == 0; }
    // Reads the window's game area (the partial frame just drawn), has `drawWhole` draw the same
    // frame whole into it, reads it again and compares.
    void Compare(const GameArea& area, const std::vector<ScreenRect>& drawn, const std::function<void()>& drawWhole,
                 uint64_t frame);
    // The checks' findings, empty when none was made.
    std::string Summary() const;

private:
    void Save(const std::vector<uint8_t>& rgba, const GameArea& area, const char* name) const;

    std::string folder_;
    uint64_t checks_ = 0;
    double worst_ = 0.0;  // share of pixels off
    uint64_t worstFrame_ = 0;
    std::vector<uint8_t> lastChecked_;  // the last whole frame checked against
};

}  // namespace Engine::Platform
