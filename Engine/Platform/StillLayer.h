#pragma once
// The picture of the world's settled parts, drawn once and kept: colour, depth, and the light
// that shadows could still take away from each pixel (for the moving casters' shadows laid over
// it). Every frame starts by copying it into the scene's buffer; only the live parts, the
// transparent ones and the effects are drawn on top.
//
// With samples a part of it is drawn through a small multisampled tile (TileWidth x TileHeight),
// placed over the part, and resolved into the picture at its place: its edges are smooth, the
// samples cost only when it is drawn again, and they need a few MB instead of a whole screen's.
// Without them it is drawn into straight.
//
//   if (layer.Prepare(width, height, 4)) {
//       layer.BindTile(rect); ...draw the settled parts...; layer.ResolveTile(rect);
//       layer.Bind(rect); ...draw them without samples...;
//       layer.Drawn(wanted);
//       layer.CopyIntoBound(target.Framebuffer());   // colour and depth into another framebuffer
//   }
#include <GL/glcorearb.h>

#include <cstdint>

#include "Engine/Platform/ScreenRect.h"

namespace Engine::Platform {

class StillLayer {
public:
    static constexpr int TileWidth = 128, TileHeight = 128;

    StillLayer() = default;
    ~StillLayer();
    StillLayer(const StillLayer&) = delete;
    StillLayer& operator=(const StillLayer&) = delete;

    // Keeps buffers of this size and samples (at most what the context offers; 1 for none); false
    // when the context cannot make them (logged).
    bool Prepare(int width, int height, int samples = 1);
    bool Multisampled() const { return tile_ != 0; }
    // Draws into the colour and the shadowable light of the picture itself, inside `rect`
    // (viewport over the whole layer, scissor on).
    void Bind(const ScreenRect& rect) const;
    // Draws with samples into the tile, which stands over `rect` (at most the tile's size):
    // the viewport is the layer's, moved so that the rectangle falls on the tile; scissor on.
    void BindTile(const ScreenRect& rect) const;
    // The tile's samples averaged into the picture at `rect`.
    void ResolveTile(const ScreenRect& rect) const;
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
    GLuint tile_ = 0, tileBuffers_[3] = {};  // colour, shadowable light, depth
    // ES resolves samples only into the same rectangle: there they go through a plain tile.
    GLuint plainTile_ = 0, plainBuffers_[3] = {};
    int width_ = 0, height_ = 0, samples_ = 0;
    bool failed_ = false;
    uint64_t signature_ = 0;
    bool valid_ = false;
};

}  // namespace Engine::Platform
