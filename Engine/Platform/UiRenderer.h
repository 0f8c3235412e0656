#pragma once
// Draws the interface over the world, in the interface system's drawing order: images (plain,
// nine-slice, filled from the left, aspect-kept) and texts, each coloured by its colour times the
// opacity of the canvas groups above it. Interface space is screen pixels of the game area.
//
//   ui.Draw(app.FindSystem<UISystem>(), interfaceViewProj);
//   const ScreenRect r = ui.Bounds(graphic);   // the interface pixels it covers
#include <vector>

#include "Engine/Math/Color.h"
#include "Engine/Math/Math.h"
#include "Engine/Platform/ScreenRect.h"

namespace Engine {
class Graphic;
class Image;
class Text;
class UISystem;
}  // namespace Engine

namespace Engine::Platform {

class GlState;
class GlyphAtlas;
class QuadBatch;
class TextLayout;
class TextureCache;

// The projection of interface space: x 0..width, y 0..height pixels.
Mat4 InterfaceProjection(int width, int height);

class UiRenderer {
public:
    UiRenderer(TextureCache& textures, GlState& state, QuadBatch& quads, GlyphAtlas& atlas, TextLayout& layout)
        : textures_(textures), state_(state), quads_(quads), atlas_(atlas), layout_(layout) {}

    void Draw(const UISystem& ui, const Mat4& viewProj);
    // The interface pixels one graphic draws into (a pixel more around), empty when it draws
    // nothing.
    ScreenRect Bounds(const Graphic& graphic);

private:
    // An element's rect on screen: the lower-left corner and one step of its local x and y.
    struct Frame {
        Vec3 origin;
        Vec3 xAxis, yAxis;   // screen pixels per local unit
        Vec2 size;           // local units
        Vec3 At(float x, float y) const { return origin + xAxis * x + yAxis * y; }
    };
    // False when the graphic has no rect, is inactive or has no size.
    static bool FrameOf(const Graphic& graphic, Frame& frame);
    void DrawImage(const Image& image, const Frame& frame);
    void DrawText(const Text& text, const Frame& frame);
    void Cell(const Frame& frame, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color color);

    TextureCache& textures_;
    GlState& state_;
    QuadBatch& quads_;
    GlyphAtlas& atlas_;
    TextLayout& layout_;
    std::vector<Graphic*> order_;  // this frame's drawing order; keeps its storage
    ScreenRect* measured_ = nullptr;  // while Bounds runs: what the cells cover, instead of drawing them
};

}  // namespace Engine::Platform
