/*
 * Owns the off-screen buffers the world is drawn into and copies the finished picture to the
 * window. Prepare() builds them for a size and sample count, Bind() directs drawing at them, and
 * Present() resolves any samples and scales the result into the game area. With one sample the
 * resolved buffer is drawn into directly; with more, it only receives the resolve. Every step, the
 * destructor's included, needs the GL context current.
 */
#include "Engine/Platform/SceneTarget.h"

#include <algorithm>

#include "Engine/Log/Log.h"
#include "Engine/Platform/GlLoader.h"

namespace Engine::Platform {

namespace {

// A framebuffer of one colour and one depth renderbuffer.
bool MakeBuffers(int width, int height, int samples, GLuint& framebuffer, GLuint& color, GLuint& depth, bool withDepth) {
    gl::GenFramebuffers(1, &framebuffer);
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl::GenRenderbuffers(1, &color);
    gl::BindRenderbuffer(GL_RENDERBUFFER, color);
    // Zero asks for plain storage; a count of 1 may give a multisampled buffer, which a blit
    // cannot scale.
    gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, GL_RGBA8, width, height);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    // Without depth the caller's name stays 0, which Delete() skips.
    if (withDepth) {
        gl::GenRenderbuffers(1, &depth);
        gl::BindRenderbuffer(GL_RENDERBUFFER, depth);
        gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, GL_DEPTH_COMPONENT24, width,
                                           height);
        gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
    const GLenum drawTo = GL_COLOR_ATTACHMENT0;
    gl::DrawBuffers(1, &drawTo);
    const bool complete = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl::BindRenderbuffer(GL_RENDERBUFFER, 0);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

void Delete(GLuint& framebuffer, GLuint& color, GLuint& depth) {
    if (framebuffer) gl::DeleteFramebuffers(1, &framebuffer);
    if (color) gl::DeleteRenderbuffers(1, &color);
    if (depth) gl::DeleteRenderbuffers(1, &depth);
    // Zeroed names make a second Release() harmless and let a rebuild start clean.
    framebuffer = color = depth = 0;
}

}  // namespace

SceneTarget::~SceneTarget() { Release(); }

void SceneTarget::Release() {
    Delete(multisampled_, multisampledColor_, multisampledDepth_);
    Delete(resolved_, resolvedColor_, resolvedDepth_);
}

int SceneTarget::MaxSamples() {
    GLint samples = 1;
    gl::GetIntegerv(GL_MAX_SAMPLES, &samples);
    return std::max(1, samples);
}

bool SceneTarget::Prepare(int width, int height, int samples) {
    width = std::max(1, width);
    height = std::max(1, height);
    samples = std::clamp(samples, 1, MaxSamples());
    // Compared after clamping, so asking for 8 samples where 4 are offered matches the kept 4. A
    // failed request is remembered too: the same one returns false without another try or warning.
    if (width == width_ && height == height_ && samples == samples_) return !failed_;
    Release();
    width_ = width, height_ = height, samples_ = samples;
    // The picture the window gets: drawn into directly, or the samples resolved into it.
    failed_ = !MakeBuffers(width, height, 1, resolved_, resolvedColor_, resolvedDepth_, samples == 1);
    // Depth testing happens in the multisampled buffer, so the resolved one gets depth only when
    // samples is 1.
    if (!failed_ && samples > 1)
        failed_ = !MakeBuffers(width, height, samples, multisampled_, multisampledColor_, multisampledDepth_, true);
    if (failed_) {
        Log::Warning("the scene cannot be drawn into a {} x {} buffer of {} samples; it is drawn into the window",
                     width, height, samples);
        Release();
    }
    return !failed_;
}

void SceneTarget::Bind() const {
    gl::BindFramebuffer(GL_FRAMEBUFFER, samples_ > 1 ? multisampled_ : resolved_);
    gl::Viewport(0, 0, width_, height_);
}

void SceneTarget::Present(const GameArea& area, const std::vector<ScreenRect>* only) const {
    // Blits obey the scissor, so one left on would cut the resolve short.
    gl::Disable(GL_SCISSOR_TEST);
    if (samples_ > 1) {
        // Samples are resolved at the same size, then scaled.
        gl::BindFramebuffer(GL_READ_FRAMEBUFFER, multisampled_);
        gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_);
        gl::BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, resolved_);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Equal sizes copy pixel for pixel; 960 x 540 into 1920 x 1080 is filtered.
    const bool sameSize = width_ == area.width && height_ == area.height;
    auto blit = [&] {
        gl::BlitFramebuffer(0, 0, width_, height_, area.x, area.y, area.x + area.width, area.y + area.height,
                            GL_COLOR_BUFFER_BIT, sameSize ? GL_NEAREST : GL_LINEAR);
    };
    if (!only) {
        blit();
    } else {
        // The scissor limits what a blit writes, and a software driver then reads only that much.
        gl::Enable(GL_SCISSOR_TEST);
        // Each pass blits the full rectangles, keeping the scaling identical whichever part the
        // scissor lets through. An empty list leaves the window untouched.
        for (const ScreenRect& r : *only) {
            gl::Scissor(r.x0, r.y0, r.Width(), r.Height());
            blit();
        }
        gl::Disable(GL_SCISSOR_TEST);
    }
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace Engine::Platform
