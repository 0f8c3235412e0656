#pragma once
// The still layer's upkeep each drawn frame, and the moving shadows laid over its copy.
// What left the layer is drawn again at once, inside the cells it (and, when its shadow went
// too, its shadow) covers; settled parts join while the frame's budget of pixels allows, the
// others stay live a few frames longer. Within the budget everything is drawn with samples;
// beyond it, what must be drawn now is drawn without and polished tile by tile over the next
// frames. Joining and polishing take only what the frame's other changes leave of the budget,
// so they wait out the busiest frames (a merge, the safe opening) instead of adding to them.
// A new view, light or size draws it all.
//
//   StillLayerPass pass(shaders, meshes, state, scene, shadows, movingShadows, still);
//   if (pass.Prepare(width, height, samples)) {
//       pass.Update(list, view, footprint, finish, width, height, busy);   // the layer brought up to date
//       for (rect : changed) { scissor(rect); pass.Layer().CopyIntoBound(target); }
//       pass.DrawMovingShadows(view, footprint, changed, width, height);
//   }
#include <GL/glcorearb.h>

#include <cstdint>
#include <vector>

#include "Engine/Platform/LayerWork.h"
#include "Engine/Platform/ScreenRect.h"
#include "Engine/Platform/StillLayer.h"

namespace Engine::Platform {

struct CameraView;
struct DrawList;
class GlState;
class MeshCache;
class SceneRenderer;
class ShaderLibrary;
class ShadowFootprint;
class ShadowPass;
class StillParts;

class StillLayerPass {
public:
    // Pixels of the layer drawn again with samples in one frame, about 2 ms on two software
    // cores; without samples a pixel costs about 60 % as much (the samples cost less than the
    // shading, which runs once a pixel either way).
    static constexpr long PixelsAFrame = 16000;
    static constexpr long NoSampleShare = 60;  // %
    // A pixel a frame changes besides the layer (copied from it, shaded by the moving shadows,
    // a live part drawn over it) costs about this share of one of its pixels drawn with samples.
    static constexpr long BusyShare = 4;  // 1 / BusyShare

    StillLayerPass(ShaderLibrary& shaders, MeshCache& meshes, GlState& state, SceneRenderer& scene, ShadowPass& shadows,
                   ShadowPass& movingShadows, StillParts& still)
        : shaders_(shaders), meshes_(meshes), state_(state), scene_(scene), shadows_(shadows),
          movingShadows_(movingShadows), still_(still) {}
    ~StillLayerPass();
    StillLayerPass(const StillLayerPass&) = delete;
    StillLayerPass& operator=(const StillLayerPass&) = delete;

    // Buffers for a layer of this size and samples; false when they cannot be made.
    bool Prepare(int width, int height, int samples);
    // What the layer's picture depends on besides its parts.
    uint64_t Signature(const DrawList& list, const CameraView& view, int width, int height) const;
    // Draws again what of the layer changed, lets settled parts join it and polishes what was
    // drawn without samples within what the frame's budget leaves beside `busy` (the pixels the
    // frame changes besides the layer's, as the last frame did), everything when `finish`.
    void Update(const DrawList& list, const CameraView& view, const ShadowFootprint& footprint, bool finish, int width,
                int height, long busy = 0);
    // Every rectangle of the layer drawn again this frame, in layer pixels.
    const std::vector<ScreenRect>& Repainted() const { return repainted_; }
    void ForgetRepainted() { repainted_.clear(); }
    // Parts of the layer drawn without samples wait to be drawn again with them.
    bool Polishing() const { return work_.Pending(LayerWork::Polish); }
    const StillLayer& Layer() const { return layer_; }

    // Only the pixels a moving caster can shade are looked at: for each, its footprint's bands,
    // inside each of `changed`. A pixel that no moving shadow reaches keeps the layer's colour:
    // the pass reads only the layer and the moving map.
    void DrawMovingShadows(const CameraView& view, const ShadowFootprint& footprint,
                           const std::vector<ScreenRect>& changed, int width, int height);

private:
    void Redraw(const CameraView& view, const ScreenRect& rect, int width, int height, bool withSamples);

    // Rectangles of casters' shadows laid over one changed rectangle at most.
    static constexpr size_t MaxOverlayRects = 12;

    ShaderLibrary& shaders_;
    MeshCache& meshes_;
    GlState& state_;
    SceneRenderer& scene_;
    ShadowPass& shadows_;        // the settled casters'
    ShadowPass& movingShadows_;  // the live casters'
    StillParts& still_;
    StillLayer layer_;
    LayerWork work_;
    std::vector<ScreenRect> nowTiles_;  // what must be drawn this frame
    std::vector<ScreenRect> repainted_;
    std::vector<ScreenRect> regions_;  // the moving casters' footprints
    std::vector<ScreenRect> overlay_;  // ... inside one changed rectangle
    GLuint emptyVao_ = 0;              // full-screen triangles take their corners from gl_VertexID
};

}  // namespace Engine::Platform
