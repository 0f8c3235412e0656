#pragma once
// The 3-D scene's own framebuffer, used when the world is drawn at a lower resolution than the
// interface, with multisampled edges, or both. Present() resolves the samples and scales the
// picture into the game area of the window's framebuffer, where the interface is then drawn at
// full sharpness.
//
//   if (target.Prepare(width * scale, height * scale, 4)) {
//       target.Bind();           // viewport and framebuffer of the scene
//       ... draw the world ...
//       target.Present(area);    // into framebuffer 0, filtered
//   }
//   target.Present(area, &changed);   // only inside these window rectangles
#include <GL/glcorearb.h>

#include <vector>

#include "Engine/Platform/Letterbox.h"
#include "Engine/Platform/ScreenRect.h"

namespace Engine::Platform {

class SceneTarget {
public:
    SceneTarget() = default;
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Keeps buffers of this size and sample count (at most what the context offers; 1 for
    // none). False when the context cannot make them: the caller draws into the window instead.
    bool Prepare(int width, int height, int samples);
    void Bind() const;
    // Into the game area of the window's framebuffer, all of it or only inside `only` (window
    // pixels).
    void Present(const GameArea& area, const std::vector<ScreenRect>* only = nullptr) const;
    int Samples() const { return samples_; }
    // The framebuffer Bind() draws into.
    GLuint Framebuffer() const { return samples_ > 1 ? multisampled_ : resolved_; }
    // The most samples a multisampled buffer of this context may have (1: none).
    static int MaxSamples();

private:
    void Release();

    GLuint multisampled_ = 0, multisampledColor_ = 0, multisampledDepth_ = 0;
    GLuint resolved_ = 0, resolvedColor_ = 0, resolvedDepth_ = 0;
    int width_ = 0, height_ = 0, samples_ = 0;
    bool failed_ = false;  // for the size and samples asked last
};

}  // namespace Engine::Platform
