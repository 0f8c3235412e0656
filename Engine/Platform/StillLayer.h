#pragma once
// The picture of the world's settled parts, drawn once and kept: colour, depth, and the light
// that shadows could still take away from each pixel (for the moving casters' shadows laid over
// it). Every frame starts by copying it into the scene's buffer; only the live parts, the
// transparent ones and the effects are drawn on top.
//
// With samples it is drawn multisampled and resolved: its edges are smooth, and the samples cost
// only when it is drawn again, not every frame.
//
//   if (layer.Prepare(width, height, 4)) {
//       if (layer.Signature() != wanted) {
//           layer.Bind(); ...draw the settled parts...; layer.Resolve(x, y, w, h); layer.Drawn(wanted);
//       }
//       target.Bind();
//       layer.CopyIntoBound();            // colour and depth into the bound framebuffer
//   }
#include <GL/glcorearb.h>

#include <cstdint>

namespace Engine::Platform {

class StillLayer {
public:
    StillLayer() = default;
    ~StillLayer();
    StillLayer(const StillLayer&) = delete;
    StillLayer& operator=(const StillLayer&) = delete;

    // Keeps buffers of this size and samples (at most what the context offers; 1 for none); false
    // when the context cannot make them (logged).
    bool Prepare(int width, int height, int samples = 1);
    // Draws into the colour and the shadowable light at once, over the whole layer.
    void Bind() const;
    // The samples of a rectangle drawn since Bind averaged into the kept picture.
    void Resolve(int x, int y, int width, int height) const;
    // The copy into the framebuffer bound for drawing, at the same size.
    void CopyIntoBound(GLuint drawFramebuffer) const;

    uint64_t Signature() const { return valid_ ? signature_ : 0; }
    void Drawn(uint64_t signature) { signature_ = signature, valid_ = true; }
    void Invalidate() { valid_ = false; }

    GLuint DepthTexture() const { return depth_; }
    GLuint ColorTexture() const { return color_; }
    GLuint ShadowableTexture() const { return shadowable_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    void Release();

    GLuint framebuffer_ = 0, color_ = 0, shadowable_ = 0, depth_ = 0;
    GLuint multisampled_ = 0, samplesBuffers_[3] = {};  // colour, shadowable light, depth
    int width_ = 0, height_ = 0, samples_ = 0;
    bool failed_ = false;
    uint64_t signature_ = 0;
    bool valid_ = false;
};

}  // namespace Engine::Platform
