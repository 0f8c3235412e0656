/*
 * Copies pixels out of the bound GL framebuffer and writes them to an image file. They pass
 * through two CPU buffers, RGBA as read and then RGB turned upright, and the path's ending picks
 * WritePng or SDL's BMP writer. A GL context must be current.
 */
#include "Engine/Platform/Screenshot.h"

#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "Engine/Log/Log.h"
#include "Engine/Platform/GlLoader.h"
#include "Engine/Platform/PngWriter.h"

namespace Engine::Platform {

namespace {

// Only s is lowered, so suffix must be given in lower case: "A.PNG" matches ".png".
bool EndsWith(const std::string& s, const char* suffix) {
    const size_t n = std::strlen(suffix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
    return true;
}

}  // namespace

bool SaveScreenshot(const std::string& path, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());

    // GL reads rows bottom to top; pictures store them top to bottom.
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        // With height 4, picture row 0 comes from GL row 3.
        const uint8_t* src = &rgba[static_cast<size_t>(height - 1 - y) * width * 4];
        uint8_t* dst = &rgb[static_cast<size_t>(y) * width * 3];
        for (int x = 0; x < width; ++x) std::memcpy(dst + x * 3, src + x * 4, 3);
    }

    // A directory that cannot be created does not throw; it shows up as a failed write below.
    std::error_code ignored;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ignored);

    bool ok = false;
    if (EndsWith(path, ".png")) {
        ok = WritePng(path, width, height, rgb);
    } else {
        // The surface borrows rgb's memory instead of copying it, so rgb must outlive it. Rows are
        // packed, hence the pitch of width * 3.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), width, height, 24, width * 3,
                                                                  SDL_PIXELFORMAT_RGB24);
        ok = surface && SDL_SaveBMP(surface, path.c_str()) == 0;
        if (surface) SDL_FreeSurface(surface);
    }
    if (ok) Log::Info("screenshot saved to {}", path);
    else Log::Error("the screenshot cannot be written to {}", path);
    return ok;
}

}  // namespace Engine::Platform
