/*
 * Owns the OpenGL framebuffers behind a kept picture: two colour textures and a depth texture,
 * plus small renderbuffer tiles when samples are asked for. Prepare comes first and builds them
 * all for one size and sample count. Drawing then goes straight into the textures through Bind, or
 * through BindTile followed by ResolveTile, which blits the tile to its place. CopyIntoBound hands
 * the first colour and the depth to another framebuffer. The calls change the framebuffer binding
 * and the scissor state, so their order matters, and a current GL context is needed throughout.
 */
#include "Engine/Platform/StillLayer.h"

#include <algorithm>

#include "Engine/Log/Log.h"
#include "Engine/Platform/GlLoader.h"

namespace Engine::Platform {

namespace {

// Allocates storage without contents. The filter must be set because GL's default minifying filter
// expects mipmaps, and a texture with a single level would count as incomplete. The new texture
// stays bound when this returns.
GLuint MakeTexture(GLint format, GLenum layout, GLenum type, int width, int height) {
    GLuint texture = 0;
    gl::GenTextures(1, &texture);
    gl::BindTexture(GL_TEXTURE_2D, texture);
    gl::TexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, layout, type, nullptr);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

}  // namespace

StillLayer::~StillLayer() { Release(); }

// Names go back to zero as they are deleted, so calling this again is harmless. Size, sample count
// and failed_ stay, which Prepare relies on after a failure.
void StillLayer::Release() {
    if (framebuffer_) gl::DeleteFramebuffers(1, &framebuffer_);
    if (tile_) gl::DeleteFramebuffers(1, &tile_);
    for (GLuint& buffer : tileBuffers_) {
        if (buffer) gl::DeleteRenderbuffers(1, &buffer);
        buffer = 0;
    }
    tile_ = 0;
    if (plainTile_) gl::DeleteFramebuffers(1, &plainTile_);
    for (GLuint& buffer : plainBuffers_) {
        if (buffer) gl::DeleteRenderbuffers(1, &buffer);
        buffer = 0;
    }
    plainTile_ = 0;
    const GLuint textures[] = {color_, shadowable_, depth_};
    for (GLuint texture : textures)
        if (texture) gl::DeleteTextures(1, &texture);
    framebuffer_ = color_ = shadowable_ = depth_ = 0;
    // The contents went with the textures, so Signature() gives 0 until Drawn is called again.
    valid_ = false;
}

bool StillLayer::Prepare(int width, int height, int samples) {
    width = std::max(1, width);
    height = std::max(1, height);
    GLint most = 1;
    gl::GetIntegerv(GL_MAX_SAMPLES, &most);
    // With a context limit of 4, a request for 8 becomes 4 and a request for 0 becomes 1.
    samples = std::clamp(samples, 1, std::max(1, static_cast<int>(most)));
    // Compared after clamping, so an unchanged request costs only the query. A failed one is
    // remembered too: the same size and samples return false without another attempt or log line.
    if (width == width_ && height == height_ && samples == samples_) return !failed_;
    Release();
    width_ = width, height_ = height, samples_ = samples;
    color_ = MakeTexture(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, width, height);
    shadowable_ = MakeTexture(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, width, height);
    depth_ = MakeTexture(GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, width, height);
    gl::BindTexture(GL_TEXTURE_2D, 0);
    gl::GenFramebuffers(1, &framebuffer_);
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, shadowable_, 0);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    // Draw buffers are state of each framebuffer object, and a new one writes only to attachment
    // 0, so the tiles below need the same call.
    const GLenum both[] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    gl::DrawBuffers(2, both);
    gl::ReadBuffer(GL_COLOR_ATTACHMENT0);
    failed_ = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE;
    if (!failed_ && samples > 1) {
        gl::GenFramebuffers(1, &tile_);
        gl::BindFramebuffer(GL_FRAMEBUFFER, tile_);
        gl::GenRenderbuffers(3, tileBuffers_);
        const GLenum formats[3] = {GL_RGBA8, GL_RGBA8, GL_DEPTH_COMPONENT24};
        const GLenum points[3] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1, GL_DEPTH_ATTACHMENT};
        for (int i = 0; i < 3; ++i) {
            gl::BindRenderbuffer(GL_RENDERBUFFER, tileBuffers_[i]);
            gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, formats[i], TileWidth, TileHeight);
            gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, points[i], GL_RENDERBUFFER, tileBuffers_[i]);
        }
        gl::BindRenderbuffer(GL_RENDERBUFFER, 0);
        gl::DrawBuffers(2, both);
        failed_ = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE;
        if (!failed_ && gl::CurrentProfile() == gl::Profile::Es) {
            gl::GenFramebuffers(1, &plainTile_);
            gl::BindFramebuffer(GL_FRAMEBUFFER, plainTile_);
            gl::GenRenderbuffers(3, plainBuffers_);
            for (int i = 0; i < 3; ++i) {
                gl::BindRenderbuffer(GL_RENDERBUFFER, plainBuffers_[i]);
                // Zero samples gives ordinary single-sampled storage, in the same formats as the
                // tile, as a multisample resolve on ES requires.
                gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, 0, formats[i], TileWidth, TileHeight);
                gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, points[i], GL_RENDERBUFFER, plainBuffers_[i]);
            }
            gl::BindRenderbuffer(GL_RENDERBUFFER, 0);
            gl::DrawBuffers(2, both);
            failed_ = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE;
        }
    }
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (failed_) {
        Log::Warning("the still layer cannot be made at {} x {} with {} samples; the world is drawn whole every frame",
                     width, height, samples);
        // Drops whatever was made before the failing step; tile_ is zero again, so Multisampled()
        // is false.
        Release();
    }
    return !failed_;
}

void StillLayer::Bind(const ScreenRect& rect) const {
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl::Viewport(0, 0, width_, height_);
    gl::Scissor(rect.x0, rect.y0, rect.Width(), rect.Height());
    gl::Enable(GL_SCISSOR_TEST);
}

void StillLayer::BindTile(const ScreenRect& rect) const {
    gl::BindFramebuffer(GL_FRAMEBUFFER, tile_);
    // For a rect starting at (300, 200), layer pixel (310, 205) lands on tile pixel (10, 5).
    gl::Viewport(-rect.x0, -rect.y0, width_, height_);
    gl::Scissor(0, 0, rect.Width(), rect.Height());
    gl::Enable(GL_SCISSOR_TEST);
}

namespace {

// The colours, the shadowable light and the depth of [0, w) x [0, h) of one framebuffer into
// `to` of another, one colour attachment at a time (a blit writes every draw buffer from the one
// read buffer).
void CopyAll(GLuint from, GLuint into, int w, int h, const ScreenRect& to) {
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, from);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, into);
    const GLenum none = GL_NONE;
    for (int i = 0; i < 2; ++i) {
        const GLenum attachment = GL_COLOR_ATTACHMENT0 + i;
        gl::ReadBuffer(attachment);
        // ES accepts only attachment i or none in slot i, so the second pass is {none, attachment
        // 1}.
        const GLenum drawTo[2] = {i == 0 ? attachment : none, i == 1 ? attachment : none};
        gl::DrawBuffers(2, drawTo);
        gl::BlitFramebuffer(0, 0, w, h, to.x0, to.y0, to.x1, to.y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    // Depth blits allow only nearest filtering and need matching depth formats; the textures and
    // tiles all use 24 bits.
    gl::BlitFramebuffer(0, 0, w, h, to.x0, to.y0, to.x1, to.y1, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    // Without this, later draws into the destination would reach only its second attachment.
    const GLenum both[] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    gl::DrawBuffers(2, both);
    gl::ReadBuffer(GL_COLOR_ATTACHMENT0);
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, from);
    gl::ReadBuffer(GL_COLOR_ATTACHMENT0);
}

}  // namespace

void StillLayer::ResolveTile(const ScreenRect& rect) const {
    if (!tile_) return;
    // Blits obey the scissor, and BindTile left it at the tile's origin, where it would cut off a
    // destination elsewhere in the layer.
    gl::Disable(GL_SCISSOR_TEST);
    const int w = rect.Width(), h = rect.Height();
    if (plainTile_) {
        // The samples are resolved here at an unmoved rectangle; the second copy, now
        // single-sampled, can shift it to its place.
        CopyAll(tile_, plainTile_, w, h, {0, 0, w, h});
        CopyAll(plainTile_, framebuffer_, w, h, rect);
    } else {
        CopyAll(tile_, framebuffer_, w, h, rect);
    }
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Leaves drawFramebuffer bound for reading and drawing. An enabled scissor would limit the copy.
void StillLayer::CopyIntoBound(GLuint drawFramebuffer) const {
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFramebuffer);
    gl::BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT,
                        GL_NEAREST);
    gl::BindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer);
}

}  // namespace Engine::Platform
