/*
 * Turns the interface's images and texts into textured quads. Draw takes the graphics in the UI
 * system's order, has FrameOf map each one's local units into the world, and passes it to
 * DrawImage or DrawText, which send their rectangles through Cell to the quad batch. Bounds takes
 * the same path with measured_ set: Cell then grows a rectangle instead, so what is measured and
 * what is drawn come from the same arithmetic. Anything here that touches the batch on that path
 * has to stay behind a check of measured_.
 */
#include "Engine/Platform/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "Engine/Platform/GlState.h"
#include "Engine/Platform/GlyphAtlas.h"
#include "Engine/Platform/QuadBatch.h"
#include "Engine/Platform/TextLayout.h"
#include "Engine/Platform/TextureCache.h"
#include "Engine/Render/Texture.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UISystem.h"

namespace Engine::Platform {

namespace {

// Nine-slice borders are given in sprite pixels; at this many pixels per unit a sprite pixel is
// one reference unit of the canvas.
constexpr float ReferencePixelsPerUnit = 100.0f;
// Interface elements may sit at any depth in front of or behind the canvas plane.
constexpr float InterfaceDepthRange = 100000.0f;

}  // namespace

// One unit is one pixel, with the origin at the lower left and y going up.
Mat4 InterfaceProjection(int width, int height) {
    return glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -InterfaceDepthRange,
                      InterfaceDepthRange);
}

void UiRenderer::Cell(const Frame& f, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color color) {
    // Drops the empty pieces that a fill of 0 or a nine-slice without a middle produces.
    if (max.x <= min.x || max.y <= min.y) return;
    const Vec3 corners[4] = {f.At(min.x, min.y), f.At(min.x, max.y), f.At(max.x, max.y), f.At(max.x, min.y)};
    if (measured_) {
        // Rounded outwards with one pixel to spare: corners from 10.3 to 20.6 give 9 to 22.
        for (const Vec3& c : corners)
            *measured_ = measured_->Union({static_cast<int>(std::floor(c.x)) - 1, static_cast<int>(std::floor(c.y)) - 1,
                                           static_cast<int>(std::ceil(c.x)) + 1, static_cast<int>(std::ceil(c.y)) + 1});
        return;
    }
    // In the order of the corners above: lower left, upper left, upper right, lower right.
    const Vec2 uvs[4] = {uvMin, {uvMin.x, uvMax.y}, uvMax, {uvMax.x, uvMin.y}};
    quads_.Quad(corners, uvs, color);
}

void UiRenderer::DrawImage(const Image& image, const Frame& f) {
    const Color color = image.EffectiveColor();
    if (color.a <= 0.0f) return;
    const Sprite* sprite = image.sprite.get();
    const Texture* texture = sprite ? sprite->texture.get() : nullptr;
    if (!measured_) quads_.SetTexture(textures_.Get(sprite ? sprite->texture : nullptr));
    const Vec4 r = sprite ? sprite->uvRect : Vec4(0, 0, 1, 1);
    Vec2 min(0.0f), max = f.size;
    Vec2 uvMin(r.x, r.y), uvMax(r.x + r.z, r.y + r.w);

    if (image.type == ImageType::Sliced && sprite && texture && sprite->border != Vec4(0.0f)) {
        // Borders keep their size; when the rect is too small for them they shrink together.
        const float unit = ReferencePixelsPerUnit / std::max(1.0f, sprite->pixelsPerUnit);
        Vec4 b = sprite->border * unit;  // left, bottom, right, top in local units
        // Borders of 30 and 30 in a width of 40 are scaled by 40 / 60 to 20 each, which leaves the
        // middle column no width.
        const float fitX = b.x + b.z > f.size.x ? f.size.x / (b.x + b.z) : 1.0f;
        const float fitY = b.y + b.w > f.size.y ? f.size.y / (b.y + b.w) : 1.0f;
        b.x *= fitX, b.z *= fitX, b.y *= fitY, b.w *= fitY;
        const float xs[4] = {0, b.x, f.size.x - b.z, f.size.x};
        const float ys[4] = {0, b.y, f.size.y - b.w, f.size.y};
        const float tw = static_cast<float>(texture->width), th = static_cast<float>(texture->height);
        // Taken from the unshrunk border, so a corner that had to shrink shows its whole picture
        // smaller instead of a part of it.
        const float us[4] = {uvMin.x, uvMin.x + sprite->border.x / tw, uvMax.x - sprite->border.z / tw, uvMax.x};
        const float vs[4] = {uvMin.y, uvMin.y + sprite->border.y / th, uvMax.y - sprite->border.w / th, uvMax.y};
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                Cell(f, {xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}, {us[column], vs[row]},
                     {us[column + 1], vs[row + 1]}, color);
        return;
    }
    if (image.type == ImageType::Filled) {
        // Position and texture are cut by the same share, so the picture is cropped from the
        // right, not squeezed: 0.25 of a width of 200 draws the first 50 units with the first
        // quarter of the sprite.
        const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
        max.x = f.size.x * fill;
        uvMax.x = uvMin.x + (uvMax.x - uvMin.x) * fill;
    } else if (image.preserveAspect && texture && r.w > 0.0f) {
        // Measured on the sprite's own part of the texture. A part of 128 x 64 pixels has aspect
        // 2; in a 100 x 100 rect it becomes 100 x 50 and runs from y 25 to 75.
        const float aspect = (r.z * texture->width) / (r.w * texture->height);
        Vec2 fitted = f.size;
        if (fitted.x / fitted.y > aspect) fitted.x = fitted.y * aspect;
        else fitted.y = fitted.x / aspect;
        min = (f.size - fitted) * 0.5f;
        max = min + fitted;
    }
    Cell(f, min, max, uvMin, uvMax, color);
}

void UiRenderer::DrawText(const Text& text, const Frame& f) {
    const Color color = text.EffectiveColor();
    if (!atlas_.Ready() || text.text.empty() || color.a <= 0.0f || text.fontSize <= 0.0f) return;
    const float scale = text.fontSize / static_cast<float>(atlas_.PixelSize());
    const TextBlock& block = layout_.Lay(text.text, scale, text.align, f.size.x);
    // The block is centred on its capitals, vertically in the rect; lines align by `align`.
    const float x = text.align == TextAlign::Left ? 0.0f : text.align == TextAlign::Center ? f.size.x * 0.5f : f.size.x;
    // With top 20, bottom -30 and a height of 100 the baseline goes to 50 + 5 = 55, so the block
    // spans 25 to 75.
    const Vec2 anchor(x, f.size.y * 0.5f - (block.top + block.bottom) * 0.5f);
    if (!measured_) quads_.SetTexture(atlas_.Texture(), true);
    auto emit = [&](Color c) {
        for (const GlyphQuad& q : block.quads) Cell(f, q.min + anchor, q.max + anchor, q.uvMin, q.uvMax, c);
    };
    if (text.outlineColor.a > 0.0f && text.outlineWidth > 0.0f) {
        // Divided by scale to get atlas pixels: a width of 2 at scale 0.5 is 4 there. The outline
        // goes first so that the letters cover its inner part.
        if (!measured_) quads_.SetEdge(GlyphAtlas::EdgeFor(text.outlineWidth / scale));
        emit(text.outlineColor.WithAlpha(text.outlineColor.a * text.GroupAlpha()));
    }
    // Set again because the outline may have moved the edge; the letters would otherwise come out
    // as wide as it.
    if (!measured_) quads_.SetEdge(GlyphAtlas::EdgeFor(0.0f));
    emit(color);
}

bool UiRenderer::FrameOf(const Graphic& graphic, Frame& f) {
    const RectTransform* rect = graphic.Rect();
    if (!rect || !graphic.IsActiveAndEnabled()) return false;
    Vec3 c[4];
    rect->WorldCorners(c);
    f.size = rect->Size();
    // Also keeps the divisions below from a zero size.
    if (f.size.x <= 0.0f || f.size.y <= 0.0f) return false;
    f.origin = c[0];
    // The world step of one local unit, which carries the rect's scale and rotation: corners 400
    // apart on a size of 200 give a step of 2.
    f.xAxis = (c[3] - c[0]) / f.size.x;
    f.yAxis = (c[1] - c[0]) / f.size.y;
    return true;
}

void UiRenderer::Draw(const UISystem& ui, const Mat4& viewProj) {
    ui.DrawOrder(order_);
    if (order_.empty()) return;
    state_.Apply({Blend::Alpha, false, false, Cull::None});
    quads_.Begin(viewProj);
    // Blending makes the order matter: a later graphic lies over the earlier ones. One that is
    // neither an Image nor a Text draws nothing.
    for (const Graphic* graphic : order_) {
        Frame f;
        if (!graphic || !FrameOf(*graphic, f)) continue;
        if (auto* image = dynamic_cast<const Image*>(graphic)) DrawImage(*image, f);
        else if (auto* text = dynamic_cast<const Text*>(graphic)) DrawText(*text, f);
    }
    quads_.Flush();
}

ScreenRect UiRenderer::Bounds(const Graphic& graphic) {
    ScreenRect bounds;
    Frame f;
    if (!FrameOf(graphic, f)) return bounds;
    measured_ = &bounds;
    if (auto* image = dynamic_cast<const Image*>(&graphic)) DrawImage(*image, f);
    else if (auto* text = dynamic_cast<const Text*>(&graphic)) DrawText(*text, f);
    // Has to be cleared before returning: it points to a local, and while it is set Draw would
    // measure instead of draw.
    measured_ = nullptr;
    return bounds;
}

}  // namespace Engine::Platform
