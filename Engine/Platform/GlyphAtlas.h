#pragma once
// Glyphs of one font, rasterised by SDL2_ttf at a fixed pixel size on first use and kept as
// signed distance fields (DistanceField.h) in one texture atlas (one channel here, four in GL,
// like every other picture the interface draws). Text of any size
// draws from it sharply; an outline is the same glyphs drawn with a lower edge (EdgeFor).
//
//   GlyphAtlas atlas;
//   if (atlas.Open(GlyphAtlas::DefaultFontPath, 64)) { const AtlasGlyph* g = atlas.Find(U'A'); }
//   gl::BindTexture(GL_TEXTURE_2D, atlas.Texture());   // uploads what was added since
//
// Glyphs are made when first asked for (the splash waits only for its own); WarmUp() makes the
// rest of the printable ASCII a few at a time while the loading screen shows.
// A missing font gives one warning; Ready() then stays false and text is skipped.
//   atlas.Open(GlyphAtlas::ChooseFont(), 64);        // the display face, else the plain one
#include <GL/glcorearb.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Engine/Platform/MipChain.h"

typedef struct _TTF_Font TTF_Font;

namespace Engine::Platform {

// A glyph's place in the atlas and its metrics, in atlas pixels. The field's box (the ink plus
// Spread on every side) sits `left` right of the pen and its top `top` above the baseline.
struct AtlasGlyph {
    int x = 0, y = 0;          // top-left corner in the atlas (rows from the top)
    int width = 0, height = 0;
    int left = 0, top = 0;
    int advance = 0;
};

class GlyphAtlas {
public:
    // The game's face: a rounded display face (fonts-comfortaa) for its titles and numbers, and
    // the plain bold face it had before (fonts-dejavu-core) where that is not installed.
    static constexpr const char* DisplayFontPath = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
    static constexpr const char* DefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    // The first of the two that exists; empty, with one warning naming both packages, when
    // neither does.
    static std::string ChooseFont();
    // How far, in atlas pixels, the distance field reaches beyond a glyph's edge: the widest
    // outline it can draw.
    static constexpr int Spread = 8;

    // The field value at which to cut for the glyph grown by `outlinePixels` (atlas pixels);
    // 0.5 is the glyph itself.
    static float EdgeFor(float outlinePixels);

    GlyphAtlas() = default;
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    bool Open(const std::string& path, int pixelSize);
    bool Ready() const { return font_ != nullptr; }

    // The glyph for a code point (rasterised now if new), or nullptr when the font lacks it.
    const AtlasGlyph* Find(char32_t codePoint);
    // Rasterises up to `count` more of the printable ASCII glyphs not made yet, so that text
    // shown later in play finds them ready; false once all of them are.
    bool WarmUp(int count);
    int Kerning(char32_t previous, char32_t next) const;
    int PixelSize() const { return pixelSize_; }
    int Ascent() const { return ascent_; }
    int LineSkip() const { return lineSkip_; }
    int CapHeight() const { return capHeight_; }
    int AtlasSize() const { return size_; }

    GLuint Texture();

private:
    bool Rasterise(char32_t codePoint, AtlasGlyph& glyph);
    bool Reserve(int width, int height, int& x, int& y);
    void Grow();

    TTF_Font* font_ = nullptr;
    int pixelSize_ = 0;
    int ascent_ = 0, lineSkip_ = 0, capHeight_ = 0;

    std::unordered_map<char32_t, AtlasGlyph> glyphs_;
    std::unordered_set<char32_t> missing_;
    std::vector<uint8_t> pixels_;  // size_ x size_, rows from the top
    std::vector<uint8_t> coverage_, field_;  // one glyph at a time
    int size_ = 0;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    bool full_ = false;
    char32_t warmed_ = 32;  // printable ASCII below this is rasterised
    bool dirty_ = false;
    GLuint texture_ = 0;
    MipScratch scratch_;
};

}  // namespace Engine::Platform
