/*
 * Turns characters into distance-field glyphs packed in one square atlas, and uploads that atlas
 * to GL when asked. Find returns a known glyph or has Rasterise draw it with SDL_ttf, trim it to
 * its ink, convert it and place it where Reserve finds room. That work changes only pixels in
 * memory and sets dirty_; Texture does the upload, so it needs a current GL context, as does the
 * destructor once a texture exists. Until Open succeeds, Find returns null and Texture returns 0.
 */
#include "Engine/Platform/GlyphAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "Engine/Log/Log.h"
#include "Engine/Platform/DistanceField.h"
#include "Engine/Platform/GlLoader.h"
#include "Engine/Platform/MipChain.h"

namespace Engine::Platform {

namespace {

// Room for the splash's glyphs; the atlas doubles as the loading screen warms up the rest.
constexpr int InitialSize = 512;
// Reached from InitialSize in three doublings: 512, 1024, 2048, 4096.
constexpr int MaxSize = 4096;
// Space between glyph fields so that mipmaps and bilinear taps never reach a neighbour.
constexpr int Padding = 2;

}  // namespace

GlyphAtlas::~GlyphAtlas() {
    if (texture_) gl::DeleteTextures(1, &texture_);
    if (font_) TTF_CloseFont(font_);
}

std::string GlyphAtlas::ChooseFont() {
    std::error_code ec;
    // With an error_code, a path that cannot be examined counts as absent instead of throwing.
    if (std::filesystem::exists(DisplayFontPath, ec)) {
        Log::Info("text face: {}", DisplayFontPath);
        return DisplayFontPath;
    }
    if (std::filesystem::exists(DefaultFontPath, ec)) {
        Log::Info("text face: {} (the rounded face of fonts-comfortaa is not installed)", DefaultFontPath);
        return DefaultFontPath;
    }
    Log::Warning("text is not drawn: neither {} (fonts-comfortaa) nor {} (fonts-dejavu-core) is installed", DisplayFontPath,
                 DefaultFontPath);
    return {};
}

bool GlyphAtlas::Open(const std::string& path, int pixelSize) {
    if (path.empty()) return false;  // ChooseFont has said why
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Warning("text is not drawn: the font library does not start ({})", TTF_GetError());
        return false;
    }
    font_ = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font_) {
        Log::Warning("text is not drawn: font {} cannot be opened ({})", path, TTF_GetError());
        return false;
    }
    TTF_SetFontHinting(font_, TTF_HINTING_LIGHT);
    pixelSize_ = pixelSize;
    ascent_ = TTF_FontAscent(font_);
    lineSkip_ = TTF_FontLineSkip(font_);
    int minX, maxX, minY, maxY, advance;
    // The top of a flat capital above the baseline serves as cap height; without metrics for H the
    // ascent stands in.
    capHeight_ = TTF_GlyphMetrics32(font_, 'H', &minX, &maxX, &minY, &maxY, &advance) == 0 ? maxY : ascent_;
    size_ = InitialSize;
    pixels_.assign(static_cast<size_t>(size_) * size_, 0);
    return true;
}

bool GlyphAtlas::WarmUp(int count) {
    if (!font_) return false;
    // Only characters not yet tried use up the count. On a fresh atlas a count of 4 makes 32 to 35
    // and leaves warmed_ at 36; the last one made is 126.
    for (; count > 0 && warmed_ < 127; ++warmed_)
        if (!glyphs_.count(warmed_) && !missing_.count(warmed_)) {
            Find(warmed_);
            --count;
        }
    return warmed_ < 127;
}

const AtlasGlyph* GlyphAtlas::Find(char32_t codePoint) {
    if (!font_) return nullptr;
    if (auto it = glyphs_.find(codePoint); it != glyphs_.end()) return &it->second;
    // Remembering failures spares the font a new query each time the text is drawn.
    if (missing_.count(codePoint)) return nullptr;
    AtlasGlyph glyph;
    if (!Rasterise(codePoint, glyph)) {
        missing_.insert(codePoint);
        return nullptr;
    }
    // Elements of an unordered_map stay put when it rehashes, so pointers handed out earlier
    // remain valid.
    return &glyphs_.emplace(codePoint, glyph).first->second;
}

float GlyphAtlas::EdgeFor(float outlinePixels) {
    // Each pixel of outline lowers the edge by 1/16: 0 gives 0.5 and 4 gives 0.25. The clamp at 7
    // gives 0.0625, so the edge stays above zero.
    return 0.5f - std::clamp(outlinePixels, 0.0f, static_cast<float>(Spread) - 1.0f) / (2.0f * Spread);
}

int GlyphAtlas::Kerning(char32_t previous, char32_t next) const {
    return font_ ? TTF_GetFontKerningSizeGlyphs32(font_, previous, next) : 0;
}

bool GlyphAtlas::Rasterise(char32_t codePoint, AtlasGlyph& glyph) {
    if (!TTF_GlyphIsProvided32(font_, codePoint)) return false;
    int minX, maxX, minY, maxY, advance;
    if (TTF_GlyphMetrics32(font_, codePoint, &minX, &maxX, &minY, &maxY, &advance) != 0) return false;
    // Set before the early returns below, so a space or a glyph without a picture still moves the
    // pen.
    glyph.advance = advance;
    if (codePoint == U' ' || maxX <= minX || maxY <= minY) return true;  // nothing to draw

    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font_, codePoint, SDL_Color{255, 255, 255, 255});
    // True with an empty box makes Find keep the glyph, advance included, rather than list it as
    // missing.
    if (!rendered) return true;
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!surface) return true;

    // The ink's box in the surface, found from the coverage itself.
    const auto alphaAt = [surface](int x, int y) {
        return static_cast<const uint8_t*>(surface->pixels)[y * surface->pitch + x * 4 + 3];
    };
    // The box starts inside out, so a surface without coverage fails the test after the loop.
    int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x)
            if (alphaAt(x, y)) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (x1 >= x0 && y1 >= y0) {
        const int inkWidth = x1 - x0 + 1, inkHeight = y1 - y0 + 1;
        coverage_.resize(static_cast<size_t>(inkWidth) * inkHeight);
        for (int y = 0; y < inkHeight; ++y)
            for (int x = 0; x < inkWidth; ++x) coverage_[static_cast<size_t>(y) * inkWidth + x] = alphaAt(x0 + x, y0 + y);
        MakeDistanceField(coverage_.data(), inkWidth, inkHeight, Spread, field_);
        // Ink of 20 by 30 becomes a field of 36 by 46.
        const int w = inkWidth + 2 * Spread, h = inkHeight + 2 * Spread;
        int ax = 0, ay = 0;
        // Reserve may call Grow, which replaces pixels_ and size_, so the destination is worked
        // out only afterwards.
        if (Reserve(w, h, ax, ay)) {
            for (int y = 0; y < h; ++y)
                std::copy_n(&field_[static_cast<size_t>(y) * w], w, &pixels_[static_cast<size_t>(ay + y) * size_ + ax]);
            glyph.x = ax, glyph.y = ay, glyph.width = w, glyph.height = h;
            // The surface's top row is the font's ascent line; the field reaches Spread past the ink.
            glyph.left = minX - Spread;
            // With an ascent of 50 and ink starting at row 12, the ink's top is 38 above the
            // baseline and the field's 46.
            glyph.top = ascent_ - y0 + Spread;
            dirty_ = true;
        }
    }
    SDL_FreeSurface(surface);
    return true;
}

bool GlyphAtlas::Reserve(int width, int height, int& x, int& y) {
    while (true) {
        // Glyphs fill shelves from left to right. At size 512, shelfX_ 490 and width 36 need 528,
        // so a new shelf opens below the tallest glyph of this one.
        if (shelfX_ + width + Padding > size_) {
            shelfY_ += shelfHeight_ + Padding;
            shelfX_ = 0;
            shelfHeight_ = 0;
        }
        if (shelfY_ + height + Padding <= size_) break;
        if (size_ >= MaxSize) {
            // full_ silences repeats of the warning only; a smaller glyph may still find room
            // later.
            if (!full_) Log::Warning("the glyph atlas is full; new characters are not drawn");
            full_ = true;
            return false;
        }
        Grow();
    }
    x = shelfX_ + Padding;
    y = shelfY_ + Padding;
    shelfX_ += width + Padding;
    shelfHeight_ = std::max(shelfHeight_, height);
    return true;
}

// Doubles the atlas; glyphs keep their pixel places, so only their texture coordinates change.
void GlyphAtlas::Grow() {
    const int bigger = size_ * 2;
    std::vector<uint8_t> pixels(static_cast<size_t>(bigger) * bigger, 0);
    // Rows are copied one by one because the row length doubles.
    for (int y = 0; y < size_; ++y)
        std::copy_n(&pixels_[static_cast<size_t>(y) * size_], size_, &pixels[static_cast<size_t>(y) * bigger]);
    pixels_ = std::move(pixels);
    size_ = bigger;
    dirty_ = true;
}

GLuint GlyphAtlas::Texture() {
    if (!font_) return 0;
    // A new texture has no storage yet, so it is marked for upload even if no glyph was added.
    if (!texture_) {
        gl::GenTextures(1, &texture_);
        dirty_ = true;
    }
    if (dirty_) {
        gl::BindTexture(GL_TEXTURE_2D, texture_);
        // Four channels in GL, as the interface's pictures have, with their filtering: a software
        // driver then draws text and pictures with one shader variant (the splash's first frame
        // waits for one compile fewer). The field is read from red.
        std::vector<uint8_t> rgba(pixels_.size() * 4);
        for (size_t i = 0; i < pixels_.size(); ++i) std::fill_n(&rgba[i * 4], 4, pixels_[i]);
        UploadMipmapped(GL_RGBA8, GL_RGBA, 4, size_, size_, rgba.data(), scratch_);
        scratch_ = {};
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        dirty_ = false;
    }
    return texture_;
}

}  // namespace Engine::Platform
