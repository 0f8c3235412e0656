#pragma once
// Draws one frame of the App: the shadow map, the world through the main camera, world effects,
// the interface and screen-space effects, inside the letterboxed game area (black bars around).
// Owns every GL resource of the renderer; made after the context, destroyed before it.
// What stands still in the world is drawn once into a kept layer (StillParts, StillLayer); each
// frame copies it and draws only what moves, with the moving casters' shadows laid over it.
// A frame that would look exactly like the one last drawn is not drawn again (FrameSignature):
// Draw then returns false and the caller leaves the shown picture up instead of swapping.
//
//   FrameRenderer renderer;
//   if (!renderer.Init()) ...;
//   if (renderer.Draw(app, area, drawableWidth, drawableHeight)) window.Swap();
//   renderer.Invalidate();   // the shown picture was lost (window exposed, resized)
#include <algorithm>
#include <memory>
#include <vector>

#include "Engine/Render/RenderSystem.h"

#include "Engine/Platform/DrawList.h"
#include "Engine/Platform/CameraView.h"
#include "Engine/Platform/EffectsRenderer.h"
#include "Engine/Platform/FrameSignature.h"
#include "Engine/Platform/GlState.h"
#include "Engine/Platform/GlyphAtlas.h"
#include "Engine/Platform/Letterbox.h"
#include "Engine/Platform/MeshCache.h"
#include "Engine/Platform/QuadBatch.h"
#include "Engine/Platform/SceneRenderer.h"
#include "Engine/Platform/SceneTarget.h"
#include "Engine/Platform/ShaderLibrary.h"
#include "Engine/Platform/ShadowPass.h"
#include "Engine/Platform/StillLayer.h"
#include "Engine/Platform/StillParts.h"
#include "Engine/Platform/TextLayout.h"
#include "Engine/Platform/TextureCache.h"
#include "Engine/Platform/UiRenderer.h"

namespace Engine {
class App;
class Camera;
}

namespace Engine::Platform {

// Pixels [x0, x1) x [y0, y1) of the world's buffer.
struct ScreenRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    ScreenRect Union(const ScreenRect& o) const {
        if (o.Empty()) return *this;
        if (Empty()) return o;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
};

class FrameRenderer {
public:
    // Glyphs are rasterised at this size and scaled for every text size.
    static constexpr int GlyphPixelSize = 64;

    FrameRenderer();
    ~FrameRenderer();
    // False when the shaders or the shadow target cannot be made (logged).
    bool Init();
    // Draws the frame into the back buffer, unless it would repeat the last frame drawn and
    // `force` is off; true when it drew (and the caller must swap).
    bool Draw(App& app, const GameArea& area, int drawableWidth, int drawableHeight, bool force = false);
    // Notes what stands still in a frame that is not drawn (a screenshot run's earlier frames),
    // so that the frame finally drawn looks as it would after as many drawn frames.
    void Track(App& app);
    // The next Draw draws whatever it finds.
    void Invalidate() { drawnValid_ = false; }
    // Frames drawn, and frames left as they were, since Init.
    uint64_t DrawnFrames() const { return drawn_; }
    uint64_t SkippedFrames() const { return frames_ - drawn_; }

private:
    void Render(App& app, const Camera* camera, const CameraView& view, const GameArea& area, int drawableWidth,
                int drawableHeight);
    // The world's resolution and samples this frame: the render model's settings, or the
    // STRONGBOX_SCENE_SCALE / STRONGBOX_MSAA / STRONGBOX_STILL_LAYER overrides.
    RenderSettings Settings(App& app) const;
    void DrawWorld(const Camera* camera, const CameraView& view, const GameArea& area, const RenderSettings& settings);
    // The world through the still layer (its settled parts with `samples` per pixel); false when
    // its buffers cannot be made.
    bool DrawLayered(const CameraView& view, int width, int height, int samples);
    // What the still layer's picture depends on besides its parts.
    uint64_t LayerSignature(const CameraView& view, int width, int height) const;
    void RedrawLayer(const CameraView& view, const ScreenRect& region, int width, int height, bool whole);
    void DrawMovingShadows(const CameraView& view, int width, int height);
    // The pixels a box and its shadow on the floor may cover.
    ScreenRect ShadowedRect(const CameraView& view, const WorldBox& box, int width, int height) const;
    void ClearBars(const GameArea& area, int drawableWidth, int drawableHeight);
    void ReportGlErrors();

    ShaderLibrary shaders_;
    GlState state_;
    MeshCache meshes_;
    TextureCache textures_;
    GlyphAtlas atlas_;
    TextLayout layout_{atlas_};
    QuadBatch quads_{shaders_.Quads()};
    ShadowPass shadows_;        // all casters, or with the still layer the settled ones
    ShadowPass movingShadows_;  // the live casters, with the still layer
    StillParts still_;
    StillLayer layer_;
    uint64_t layerParts_ = 0;   // the settled parts the layer shows
    // More changed places than this in one frame are drawn again as one rectangle around them.
    static constexpr size_t MaxLayerRegions = 6;
    std::vector<ScreenRect> regions_;
    // Every rectangle of the kept layer drawn again this frame, in layer pixels: what of the
    // world's picture may differ from the frame before.
    std::vector<ScreenRect> layerRepainted_;
    GLuint emptyVao_ = 0;       // full-screen triangles take their corners from gl_VertexID
    SceneRenderer scene_;
    EffectsRenderer effects_;
    UiRenderer ui_;
    DrawList list_;
    SceneTarget target_;
    float scaleOverride_ = 0.0f;  // > 0: STRONGBOX_SCENE_SCALE
    int samplesOverride_ = 0;     // > 0: STRONGBOX_MSAA
    int layerOverride_ = -1;      // 0 or 1: STRONGBOX_STILL_LAYER
    bool layered_ = false;        // this frame goes through the still layer
    FrameSignature signature_;
    uint64_t drawnSignature_ = 0;
    bool drawnValid_ = false;
    uint64_t frames_ = 0;
    uint64_t drawn_ = 0;
    bool glErrorReported_ = false;
};

}  // namespace Engine::Platform
