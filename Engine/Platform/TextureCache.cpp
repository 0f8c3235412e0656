/*
 * Keeps one GL texture per texture object and makes it when it is first asked for. Get checks
 * identity, then version, and on a mismatch has the pixels painted, uploads them and lets them go;
 * what has no usable pixels gets a shared white. Entries are keyed by address but also hold a weak
 * reference, which tells a new object at a reused address from the old one. Calls that make or
 * delete textures, the destructor included, need the GL context current.
 */
#include "Engine/Platform/TextureCache.h"

#include "Engine/Platform/GlLoader.h"
#include "Engine/Platform/MipChain.h"

namespace Engine::Platform {

TextureCache::~TextureCache() {
    // An entry whose pixels were missing still has id 0, which glDeleteTextures ignores.
    for (auto& [texture, entry] : entries_) gl::DeleteTextures(1, &entry.id);
    if (white_) gl::DeleteTextures(1, &white_);
    if (filteredWhite_) gl::DeleteTextures(1, &filteredWhite_);
}

GLuint TextureCache::White() {
    if (whiteAsPictures_) {
        if (!filteredWhite_) {
            const uint8_t pixels[16] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
            gl::GenTextures(1, &filteredWhite_);
            gl::BindTexture(GL_TEXTURE_2D, filteredWhite_);
            gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
            // Reads just the first four bytes of the same array. With this level the 2x2 texture
            // has its full chain, as the mipmap filter below requires.
            gl::TexImage2D(GL_TEXTURE_2D, 1, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
            gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 1);
            gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
            gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
        return filteredWhite_;
    }
    if (!white_) {
        const uint8_t pixel[4] = {255, 255, 255, 255};
        gl::GenTextures(1, &white_);
        gl::BindTexture(GL_TEXTURE_2D, white_);
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return white_;
}

// A texture already uploaded is returned without being bound, while an upload leaves it bound, so
// callers have to bind the result themselves.
GLuint TextureCache::Get(const std::shared_ptr<Texture>& texture) {
    if (!texture || texture->width <= 0 || texture->height <= 0) return White();
    Entry& entry = entries_[texture.get()];
    // Neither side ordering before the other means both share one owner; this works even after the
    // old object has died. A new entry has an empty source, so it comes through here too, with no
    // id to delete.
    if (entry.source.owner_before(texture) || texture.owner_before(entry.source)) {
        if (entry.id) gl::DeleteTextures(1, &entry.id);
        entry = {};
        entry.source = texture;
    }
    if (entry.id != 0 && entry.version == texture->version) return entry.id;  // uploaded as it is
    texture->Paint();  // a painted texture draws its pixels when it is first shown
    // A 64 x 32 texture needs 8192 bytes. The cast comes first so that the product is not worked
    // out in int.
    if (texture->rgba.size() < static_cast<size_t>(texture->width) * texture->height * 4) {
        // The entry's version is not touched, so the next Get paints and checks again.
        return White();  // pixels missing: a broken texture draws as plain colour
    }
    Upload(*texture, entry);
    // The GL copy is the one drawn from now on: a painted texture's own pixels, and the levels
    // made for the upload, are let go (uploads come with scene loads, not frames).
    texture->ReleasePixels();
    scratch_ = {};
    return entry.id;
}

void TextureCache::Upload(const Texture& texture, Entry& entry) {
    if (!entry.id) gl::GenTextures(1, &entry.id);
    gl::BindTexture(GL_TEXTURE_2D, entry.id);
    // Rows run bottom to top, as GL expects them.
    if (texture.smooth) {
        UploadMipmapped(GL_RGBA8, GL_RGBA, 4, texture.width, texture.height, texture.rgba.data(), scratch_);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width, texture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                       texture.rgba.data());
        // Levels left in this name by an earlier smooth upload stay out of use.
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    const GLint wrap = texture.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // Marks the copy as current; until the version moves on, Get returns before it needs the
    // pixels again.
    entry.version = texture.version;
}

void TextureCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // The key may point to a dead object by now, so only the weak reference is asked.
        if (it->second.source.expired()) {
            gl::DeleteTextures(1, &it->second.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Engine::Platform
