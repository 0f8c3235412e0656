/*
 * Fills the bound texture with the caller's picture, then with ever smaller levels, each averaged
 * from the one before, until both sides are 1: a 5 x 3 picture gets 2 x 1 and 1 x 1.
 */
#include "Engine/Platform/MipChain.h"

#include "Engine/Platform/GlLoader.h"

namespace Engine::Platform {

void UploadMipmapped(GLenum internalFormat, GLenum format, int channels, int width, int height, const uint8_t* pixels,
                     MipScratch& scratch) {
    // Rows are tightly packed: five RGB texels take 15 bytes, where GL's default alignment of 4
    // would step 16.
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), width, height, 0, format, GL_UNSIGNED_BYTE,
                   pixels);
    int level = 0;
    const uint8_t* above = pixels;
    while (width > 1 || height > 1) {
        // The two buffers alternate, so the level being read is never the one being written.
        std::vector<uint8_t>& next = scratch.levels[level % 2];
        HalveLevel(above, width, height, channels, next);
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
        gl::TexImage2D(GL_TEXTURE_2D, ++level, static_cast<GLint>(internalFormat), width, height, 0, format,
                       GL_UNSIGNED_BYTE, next.data());
        above = next.data();
    }
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level);
}

}  // namespace Engine::Platform
