/*
 * Measures how far a frame drawn in parts strays from the same frame drawn whole, and keeps
 * pictures of the worst case. Compare reads the game area back, has the caller draw the frame
 * again, reads once more and counts the pixels that differ. Save writes pictures only for the
 * first check and for each new worst share, while Summary reports the number of checks and that
 * share.
 */
#include "Engine/Platform/FrameCheck.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fmt/format.h>

#include "Engine/Platform/GlLoader.h"
#include "Engine/Platform/PngWriter.h"

namespace Engine::Platform {

void FrameCheck::Compare(const GameArea& area, const std::vector<ScreenRect>& drawn,
                         const std::function<void()>& drawWhole, uint64_t frame) {
    if (area.width <= 0 || area.height <= 0) return;
    const size_t size = static_cast<size_t>(area.width) * area.height * 4;
    std::vector<uint8_t> partial(size), whole(size);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(area.x, area.y, area.width, area.height, GL_RGBA, GL_UNSIGNED_BYTE, partial.data());
    const std::vector<ScreenRect> drawnRects = drawn;  // drawing whole changes them
    drawWhole();
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::ReadPixels(area.x, area.y, area.width, area.height, GL_RGBA, GL_UNSIGNED_BYTE, whole.data());
    size_t off = 0;
    for (size_t i = 0; i < size; i += 4) {
        int most = 0;
        // Bytes widen to int before the subtraction, so it may go negative: 10 against 15 gives 5,
        // over Levels, and the pixel counts once. Alpha is not compared.
        for (size_t c = 0; c < 3; ++c) most = std::max(most, std::abs(partial[i + c] - whole[i + c]));
        off += most > Levels;
    }
    const double share = static_cast<double>(off) / (static_cast<double>(size) / 4);
    std::vector<uint8_t> before;
    // The previous whole frame is taken out before the new one replaces it, on every check, so it
    // is at hand if this one is the worst.
    before.swap(lastChecked_);
    lastChecked_ = whole;
    ++checks_;
    // The first check is saved even with no pixel off, later ones only when strictly worse.
    if (checks_ > 1 && share <= worst_) return;
    worst_ = share;
    worstFrame_ = frame;
    // The worst pair so far, for people to look at.
    Save(whole, area, "frame-check-whole.png");
    // Empty on the first check, and of another size when the game area has changed its size since.
    if (before.size() == whole.size()) Save(before, area, "frame-check-before.png");
    Save(partial, area, "frame-check-partial.png");
    for (const ScreenRect& r : drawnRects)
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x) {
                if (x != r.x0 && x != r.x1 - 1 && y != r.y0 && y != r.y1 - 1) continue;
                const int px = x - area.x, py = y - area.y;
                if (px < 0 || py < 0 || px >= area.width || py >= area.height) continue;
                uint8_t* pixel = &partial[(static_cast<size_t>(py) * area.width + px) * 4];
                pixel[0] = 255, pixel[1] = 230, pixel[2] = 0;
            }
    Save(partial, area, "frame-check-drawn.png");
}

void FrameCheck::Save(const std::vector<uint8_t>& rgba, const GameArea& area, const char* name) const {
    std::vector<uint8_t> rgb(static_cast<size_t>(area.width) * area.height * 3);
    // OpenGL hands back the bottom row first and a PNG starts at the top, so rows are turned over:
    // with a height of 3, y = 0 takes row 2.
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x)
            std::memcpy(&rgb[(static_cast<size_t>(y) * area.width + x) * 3],
                        &rgba[(static_cast<size_t>(area.height - 1 - y) * area.width + x) * 4], 3);
    std::error_code ignored;
    std::filesystem::create_directories(folder_, ignored);
    WritePng((std::filesystem::path(folder_) / name).string(), area.width, area.height, rgb);
}

std::string FrameCheck::Summary() const {
    if (checks_ == 0) return {};
    return fmt::format("; {} checked against whole frames, at most {:.4f} % of pixels off by more than {} levels (frame {})",
                       checks_, 100.0 * worst_, Levels, worstFrame_);
}

}  // namespace Engine::Platform
