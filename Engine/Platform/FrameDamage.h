#pragma once
// Where this frame's picture differs from the last one drawn: in the scene's buffer (live parts
// and their shadows, world sprites and texts, particles and trails, the layer's repainted
// places) and in the window (those scaled into it, the interface's graphics, the particles over
// it, and what the frames since an older back buffer changed). Each thing is known by its
// fingerprint; only a thing that came, went or changed is measured, at its old and new place.
//
//   damage.FindQuads(list, signature, view, atlas, layout, width, height);  // before drawing
//   damage.FindInterface(list, signature, ui, area, frame);
//   damage.FindWorld(list, signature, still, meshes, footprint, repainted, partial, frame, width, height);
//   if (partialWindow) damage.FindWindow(area, width, height, backBufferAge);
//   for (const ScreenRect& r : damage.Scene()) ...draw the world inside r...;
//   damage.Remember(!partialWindow);  // once the frame is drawn
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Engine/Platform/ChangeTracker.h"
#include "Engine/Platform/Letterbox.h"
#include "Engine/Platform/ScreenRect.h"
#include "Engine/Platform/StillParts.h"

namespace Engine {
class SpriteRenderer;
class TextMesh;
}  // namespace Engine

namespace Engine::Platform {

struct CameraView;
struct DrawList;
class FrameSignature;
class GlyphAtlas;
class MeshCache;
class ShadowFootprint;
class TextLayout;
class UiRenderer;

class FrameDamage {
public:
    // Rectangles a frame draws again at most: more passes cost more than the pixels they spare.
    static constexpr size_t MaxRects = 8;
    // Back buffers up to this many swaps older than the last frame can be mended.
    static constexpr size_t KeptFrames = 3;
    // A frame whose changed rectangles cover more than this share of the world draws it whole.
    static constexpr double MostPartialShare = 0.7;

    // Whether a back buffer `age` swaps old (1: the last frame's) can be mended by drawing what
    // changed since: every frame in between was drawn only where it changed.
    bool CanMend(int backBufferAge) const;

    // World sprites and texts by the corners of their quads. Every frame with a camera measures
    // them before anything is drawn, so that new glyphs reach the atlas in the same order
    // through the still layer or not.
    void FindQuads(const DrawList& list, const FrameSignature& signature, const CameraView& view, GlyphAtlas& atlas,
                   TextLayout& layout, int width, int height);
    // The interface's graphics and the particles over it, in window pixels.
    void FindInterface(const DrawList& list, const FrameSignature& signature, UiRenderer& ui, const GameArea& area,
                       uint64_t frame);
    // The world's changed rectangles in the scene buffer's pixels: the whole buffer unless
    // `partial`, or when they would cover most of it.
    void FindWorld(const DrawList& list, const FrameSignature& signature, const StillParts& still, MeshCache& meshes,
                   const ShadowFootprint& footprint, const std::vector<ScreenRect>& layerRepainted, bool partial,
                   uint64_t frame, int width, int height);
    // The scene's changed rectangles in the window, with the interface's and those of the frames
    // the back buffer is older by.
    void FindWindow(const GameArea& area, int width, int height, int backBufferAge);
    // This frame's window rectangles join those kept for older back buffers (all of the window
    // when it was drawn whole).
    void Remember(bool whole);

    const std::vector<ScreenRect>& Scene() const { return scene_; }
    const std::vector<ScreenRect>& Window() const { return window_; }

private:
    WorldBox SpriteExtent(const SpriteRenderer& sprite, const CameraView& view) const;
    WorldBox TextExtent(const TextMesh& text, GlyphAtlas& atlas, TextLayout& layout) const;

    ChangeTracker liveParts_;     // the world's live parts and their shadows (scene pixels)
    ChangeTracker worldQuads_;    // world sprites and texts (scene pixels)
    ChangeTracker worldEffects_;  // particles and trails in the world (scene pixels)
    ChangeTracker interface_;     // interface graphics (window pixels)
    ChangeTracker screenEffects_; // particles over the interface (window pixels)
    std::vector<ScreenRect> scene_, quads_, interfaceRects_, window_;
    std::vector<ScreenRect> history_[KeptFrames];   // the window damage of the frames before
    bool wholeHistory_[KeptFrames] = {true, true, true};  // ... or that they were drawn whole
};

long long AreaOf(const std::vector<ScreenRect>& rects);

}  // namespace Engine::Platform
