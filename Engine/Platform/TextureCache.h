#pragma once
// GPU copies of the render model's textures, uploaded on first use and again when `version`
// moves on; a plain white texture stands in for "no texture". Sweep() frees those whose texture
// is gone. A painted texture's pixels are released once uploaded (the GL copy is drawn from).
//
//   gl::BindTexture(GL_TEXTURE_2D, textures.Get(material.texture));
#include <GL/glcorearb.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "Engine/Platform/MipChain.h"
#include "Engine/Render/Texture.h"

namespace Engine::Platform {

class TextureCache {
public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The GL texture for this one (white for none or an empty one).
    GLuint Get(const std::shared_ptr<Texture>& texture);
    GLuint White();
    // While set, "no texture" is a white that is sampled the way pictures and glyphs are
    // (filtered, its levels, clamped): a software driver then draws plain colour with the
    // pictures' shader variant instead of compiling one more. Only the first frame uses it:
    // filtered sampling costs every untextured surface more, and the plain white's own
    // variant is compiled in a later frame, behind the picture already shown.
    void SampleWhiteAsPictures(bool on) { whiteAsPictures_ = on; }
    void Sweep();

private:
    struct Entry {
        GLuint id = 0;
        uint64_t version = 0;
        std::weak_ptr<Texture> source;
    };
    void Upload(const Texture& texture, Entry& entry);

    std::unordered_map<const Texture*, Entry> entries_;
    GLuint white_ = 0;
    GLuint filteredWhite_ = 0;  // two levels, 2x2 and 1x1: a one-level texture is sampled without mipmaps
    bool whiteAsPictures_ = false;
    MipScratch scratch_;  // emptied after each upload
};

}  // namespace Engine::Platform
