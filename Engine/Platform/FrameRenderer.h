#pragma once
// Draws one frame of the App: the shadow map, the world through the main camera, world effects,
// the interface and screen-space effects, inside the letterboxed game area (black bars around).
// Owns every GL resource of the renderer; made after the context, destroyed before it.
// What stands still in the world is drawn once into a kept layer (StillParts, StillLayer); each
// frame copies it and draws only what moves, with the moving casters' shadows laid over it.
// A frame that would look exactly like the one last drawn is not drawn again (FrameSignature):
// Draw then returns false and the caller leaves the shown picture up instead of swapping.
// A frame that is drawn draws only where it differs from the last: the scene's buffer is kept,
// and, when the window's back buffer still holds the last frame (Window::BackBufferAge), so is
// the window's picture; what changed (the parts that moved, before and after, their shadows,
// the layer's repainted places, effects, interface graphics) is drawn again inside a few
// rectangles that share no pixel. Anything else (a new view, size or light, a lost picture, a
// forced frame) draws the whole frame.
// STRONGBOX_FRAME_CHECK=folder draws every tenth partial frame whole as well and compares the
// two (the figures in Summary, the worst pair of pictures in the folder).
// This file holds the passes and their order; the roles around them have files of their own:
// where the frame changed (FrameDamage, ShadowFootprint), the still layer's upkeep and the
// moving shadows over it (StillLayerPass), what the environment forces (RenderOverrides) and the
// check of partial frames (FrameCheck).
//
//   FrameRenderer renderer;
//   if (!renderer.Init()) ...;
//   if (renderer.Draw(app, area, drawableWidth, drawableHeight, false, window.BackBufferAge())) window.Swap();
//   renderer.Invalidate();   // the shown picture was lost (window exposed, resized)
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Render/RenderSystem.h"

#include "Engine/Platform/CameraView.h"
#include "Engine/Platform/DrawList.h"
#include "Engine/Platform/EffectsRenderer.h"
#include "Engine/Platform/FrameCheck.h"
#include "Engine/Platform/FrameDamage.h"
#include "Engine/Platform/FrameSignature.h"
#include "Engine/Platform/GlState.h"
#include "Engine/Platform/GlyphAtlas.h"
#include "Engine/Platform/Letterbox.h"
#include "Engine/Platform/MeshCache.h"
#include "Engine/Platform/QuadBatch.h"
#include "Engine/Platform/RenderOverrides.h"
#include "Engine/Platform/SceneRenderer.h"
#include "Engine/Platform/SceneTarget.h"
#include "Engine/Platform/ScreenRect.h"
#include "Engine/Platform/ShaderLibrary.h"
#include "Engine/Platform/ShadowPass.h"
#include "Engine/Platform/StillLayerPass.h"
#include "Engine/Platform/StillParts.h"
#include "Engine/Platform/TextLayout.h"
#include "Engine/Platform/TextureCache.h"
#include "Engine/Platform/UiRenderer.h"

namespace Engine {
class App;
class Camera;
}

namespace Engine::Platform {

class FrameRenderer {
public:
    // Glyphs are rasterised at this size and scaled for every text size.
    static constexpr int GlyphPixelSize = 64;

    FrameRenderer();
    ~FrameRenderer();
    // False when the shaders or the shadow target cannot be made (logged).
    bool Init();
    // Draws the frame into the back buffer, unless it would repeat the last frame drawn and
    // `force` is off; true when it drew (and the caller must swap). `backBufferAge` is how many
    // swaps ago the back buffer's picture was drawn (0: unknown, the frame is drawn whole, as
    // it is when forced).
    bool Draw(App& app, const GameArea& area, int drawableWidth, int drawableHeight, bool force = false,
              int backBufferAge = 0);
    // Notes what stands still in a frame that is not drawn (a screenshot run's earlier frames),
    // so that the frame finally drawn looks as it would after as many drawn frames.
    void Track(App& app);
    // The next Draw draws whatever it finds.
    void Invalidate() { drawnValid_ = false; }
    // Frames drawn, and frames left as they were, since Init.
    uint64_t DrawnFrames() const { return drawn_; }
    uint64_t SkippedFrames() const { return frames_ - drawn_; }
    // How many frames were drawn only where they changed, and the frame checks' findings, for
    // the log.
    std::string Summary() const;

private:
    void Render(App& app, const Camera* camera, const CameraView& view, const GameArea& area, int drawableWidth,
                int drawableHeight, bool whole, int backBufferAge);
    // What makes every pixel of the frame depend on it: a change draws the frame whole.
    uint64_t WholeFrameKey(const CameraView& view, const GameArea& area, int drawableWidth, int drawableHeight,
                           const RenderSettings& settings, int width, int height) const;
    // The world's resolution and samples this frame: the render model's settings with the
    // environment's overrides.
    RenderSettings Settings(App& app) const;
    void DrawWorld(const Camera* camera, const CameraView& view, const GameArea& area, const RenderSettings& settings,
                   int backBufferAge);
    // The world through the still layer (its settled parts with `samples` per pixel); false when
    // its buffers cannot be made.
    bool DrawLayered(const CameraView& view, int width, int height, int samples);
    void ClearBars(const GameArea& area, int drawableWidth, int drawableHeight, Color background);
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
    SceneRenderer scene_;
    EffectsRenderer effects_;
    UiRenderer ui_;
    StillLayerPass layer_;
    DrawList list_;
    SceneTarget target_;
    RenderOverrides overrides_;
    bool layered_ = false;        // this frame goes through the still layer
    bool finishLayer_ = false;    // this frame draws every change into the layer, whatever the cost
    long busy_ = 0;               // pixels the last frame changed besides the layer's
    FrameSignature signature_;
    uint64_t drawnSignature_ = 0;
    bool drawnValid_ = false;
    uint64_t frames_ = 0;
    uint64_t drawn_ = 0;
    bool glErrorReported_ = false;

    // Drawing only what changed.
    FrameDamage damage_;
    uint64_t wholeKey_ = 0;
    bool sceneKept_ = false;      // the scene buffer holds the last drawn frame's world
    bool partialScene_ = false;   // this frame draws the world only where it changed
    bool partialWindow_ = false;  // ... and the window only where it changed
    uint64_t partialFrames_ = 0;
    double partialShare_ = 0.0;   // of the game area drawn, summed over the partial frames
    FrameCheck check_;
    bool checking_ = false;       // drawing the whole frame to compare with
};

}  // namespace Engine::Platform
