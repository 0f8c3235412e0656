#pragma once
// A texture's smaller levels made on the CPU: each texel the average of the 2 x 2 it covers one
// level up, down to 1 x 1. A software driver answers glGenerateMipmap by compiling a blit
// shader for each texture format, which is most of the first frame's cost on such a device;
// averaging a few hundred kilobytes here costs about a millisecond and looks the same.
//
//   gl::BindTexture(GL_TEXTURE_2D, id);
//   UploadMipmapped(GL_RGBA8, GL_RGBA, 4, width, height, pixels, scratch_);   // MipScratch scratch_;
//
// Sizes need not be powers of two: a level is half the one above, rounded down (as GL counts
// them); an odd last row or column is averaged with the texels it has.
#include <GL/glcorearb.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Engine::Platform {

// The next level of a `channels`-byte-a-texel picture: ((width / 2) x (height / 2), at least 1).
// (Here rather than in the .cpp so that tests, which link no GL, can check it.)
inline void HalveLevel(const uint8_t* pixels, int width, int height, int channels, std::vector<uint8_t>& out) {
    const int w = std::max(1, width / 2), h = std::max(1, height / 2);
    out.resize(static_cast<size_t>(w) * h * channels);
    for (int y = 0; y < h; ++y) {
        // Rows and columns of the level above that this texel covers: two, or one at an edge
        // of a picture one texel high or wide.
        const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
        const uint8_t* row0 = pixels + static_cast<size_t>(y0) * width * channels;
        const uint8_t* row1 = pixels + static_cast<size_t>(y1) * width * channels;
        uint8_t* target = out.data() + static_cast<size_t>(y) * w * channels;
        for (int x = 0; x < w; ++x) {
            const int x0 = std::min(2 * x, width - 1) * channels, x1 = std::min(2 * x + 1, width - 1) * channels;
            for (int c = 0; c < channels; ++c)
                target[x * channels + c] =
                    static_cast<uint8_t>((row0[x0 + c] + row0[x1 + c] + row1[x0 + c] + row1[x1 + c] + 2) / 4);
        }
    }
}

// Storage for two levels at a time, kept by the caller so that uploads after the first do not
// allocate.
struct MipScratch {
    std::vector<uint8_t> levels[2];
};

// Uploads `pixels` as level 0 of the bound 2-D texture and every smaller level after it.
void UploadMipmapped(GLenum internalFormat, GLenum format, int channels, int width, int height, const uint8_t* pixels,
                     MipScratch& scratch);

}  // namespace Engine::Platform
