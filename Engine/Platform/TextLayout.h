#pragma once
// Lays out UTF-8 text with a glyph atlas: lines broken at '\n' and, given a width, between words;
// each line placed by its alignment around x = 0. The first line's baseline is y = 0 and lines
// go down (y up); units are atlas pixels times `scale`.
//
//   TextLayout layout(atlas);
//   const TextBlock& block = layout.Lay("Level 12", scale, TextAlign::Center, rectWidth);
//   for (const GlyphQuad& q : block.quads) ...;   // offset by where the block goes
#include <string_view>
#include <utility>
#include <vector>

#include "Engine/Math/Math.h"
#include "Engine/UI/Graphic.h"

namespace Engine::Platform {

class GlyphAtlas;

struct GlyphQuad {
    Vec2 min, max;      // lower-left and upper-right corners
    Vec2 uvMin, uvMax;  // texture coordinates of those corners
};

struct TextBlock {
    std::vector<GlyphQuad> quads;
    float top = 0.0f;     // cap line of the first line
    float bottom = 0.0f;  // baseline of the last line
    float width = 0.0f;   // widest line
};

class TextLayout {
public:
    explicit TextLayout(GlyphAtlas& atlas) : atlas_(atlas) {}

    // maxWidth <= 0: no wrapping. The block stays valid until the next call.
    const TextBlock& Lay(std::string_view utf8, float scale, TextAlign align, float maxWidth);

private:
    float Width(size_t begin, size_t end);
    void Place(size_t begin, size_t end, float lineWidth, float baseline, float scale, TextAlign align);

    GlyphAtlas& atlas_;
    std::vector<char32_t> codes_;
    std::vector<std::pair<size_t, size_t>> lines_;
    TextBlock block_;
};

// Decodes UTF-8 into code points; broken sequences become U+FFFD.
void DecodeUtf8(std::string_view text, std::vector<char32_t>& out);

}  // namespace Engine::Platform
