/*
 * Turns a UTF-8 string into textured quads in three passes over shared member buffers. Lay decodes
 * the text into codes_, cuts it into index ranges in lines_, then measures each range with Width
 * and has Place append its quads to block_. Breaking works in unscaled atlas units, and the scale
 * is applied only to the measured widths and the placed quads. The buffers are reused, so another
 * Lay overwrites the block that the last one returned.
 */
#include "Engine/Platform/TextLayout.h"

#include <algorithm>

#include "Engine/Platform/GlyphAtlas.h"
#include "Engine/UI/Utf8.h"

namespace Engine::Platform {

void DecodeUtf8(std::string_view text, std::vector<char32_t>& out) {
    constexpr char32_t Replacement = 0xFFFD;
    out.clear();
    for (size_t i = 0; i < text.size();) {
        char32_t code = Replacement;
        // A length of 0 marks a broken sequence: one U+FFFD goes out and one byte is skipped, so
        // the loop always advances and decoding resumes at the next byte.
        const size_t length = Utf8::SequenceLength(text, i, &code);
        out.push_back(length ? code : Replacement);
        i += length ? length : 1;
    }
}

// Must add up advances and kerning just as Place does, or centred and right-aligned lines would
// drift from their anchor. A code without a glyph adds no advance.
float TextLayout::Width(size_t begin, size_t end) {
    float width = 0.0f;
    for (size_t i = begin; i < end; ++i) {
        if (const AtlasGlyph* g = atlas_.Find(codes_[i])) width += g->advance;
        if (i > begin) width += atlas_.Kerning(codes_[i - 1], codes_[i]);
    }
    return width;
}

const TextBlock& TextLayout::Lay(std::string_view utf8, float scale, TextAlign align, float maxWidth) {
    block_.quads.clear();
    block_.top = block_.bottom = block_.width = 0.0f;
    DecodeUtf8(utf8, codes_);
    // Rasterise new glyphs first: the atlas may grow, which moves every texture coordinate.
    for (char32_t code : codes_) atlas_.Find(code);
    lines_.clear();
    // The limit is in atlas units to match Width: maxWidth 200 at scale 0.5 gives 400. Zero turns
    // wrapping off.
    const float limit = maxWidth > 0.0f && scale > 0.0f ? maxWidth / scale : 0.0f;

    // Greedy breaking: a line ends at '\n', or at the last space before it grows past the limit.
    size_t lineStart = 0, lastSpace = SIZE_MAX;
    // Running one step past the end closes the last line through the same branch as '\n', so empty
    // text still yields one empty line.
    for (size_t i = 0; i <= codes_.size(); ++i) {
        if (i == codes_.size() || codes_[i] == U'\n') {
            lines_.push_back({lineStart, i});
            lineStart = i + 1;
            lastSpace = SIZE_MAX;
            continue;
        }
        if (codes_[i] == U' ') lastSpace = i;
        // With glyphs 10 wide and a limit of 50, "aaa bbb" breaks at i = 5 (width 60) into {0,3}
        // and a line starting at 4. A word with no space before it on its line is left to
        // overflow.
        if (limit > 0.0f && lastSpace != SIZE_MAX && lastSpace > lineStart && Width(lineStart, i + 1) > limit) {
            lines_.push_back({lineStart, lastSpace});
            lineStart = lastSpace + 1;
            lastSpace = SIZE_MAX;
        }
    }

    const float lineSkip = atlas_.LineSkip() * scale;
    for (size_t n = 0; n < lines_.size(); ++n) {
        auto [begin, end] = lines_[n];
        while (end > begin && codes_[end - 1] == U' ') --end;  // trailing spaces do not count
        const float width = Width(begin, end) * scale;
        block_.width = std::max(block_.width, width);
        Place(begin, end, width, -lineSkip * n, scale, align);
    }
    block_.top = atlas_.CapHeight() * scale;
    // Three lines with a skip of 20 give -40.
    block_.bottom = -lineSkip * static_cast<float>(lines_.empty() ? 0 : lines_.size() - 1);
    return block_;
}

void TextLayout::Place(size_t begin, size_t end, float lineWidth, float baseline, float scale, TextAlign align) {
    float pen = align == TextAlign::Left ? 0.0f : align == TextAlign::Center ? -lineWidth * 0.5f : -lineWidth;
    const float atlasSize = static_cast<float>(atlas_.AtlasSize());
    for (size_t i = begin; i < end; ++i) {
        if (i > begin) pen += atlas_.Kerning(codes_[i - 1], codes_[i]) * scale;
        const AtlasGlyph* g = atlas_.Find(codes_[i]);
        // Skipped without moving the pen, as in Width.
        if (!g) continue;
        // Glyphs with no pixels, such as a space, only move the pen.
        if (g->width > 0) {
            GlyphQuad q;
            q.min = {pen + g->left * scale, baseline + (g->top - g->height) * scale};
            q.max = {q.min.x + g->width * scale, baseline + g->top * scale};
            // Atlas rows run from the top, so the quad's lower edge samples the glyph's last row.
            q.uvMin = {g->x / atlasSize, (g->y + g->height) / atlasSize};
            q.uvMax = {(g->x + g->width) / atlasSize, g->y / atlasSize};
            block_.quads.push_back(q);
        }
        pen += g->advance * scale;
    }
}

}  // namespace Engine::Platform
