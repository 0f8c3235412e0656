#pragma once
// Pictures made in code: an RGBA8 texture and a sprite (a texture region with a size).
//
//   auto tex = std::make_shared<Texture>(64, 64);
//   tex->SetPixel(3, 4, Color::White());
//   auto sprite = Sprite::Whole(tex, "coin");
//   auto quilt = Texture::Painted(1024, 1024, "quilt", [](Texture& t) { ... t.SetPixel(...); });
//
// `version` goes up with every change so the renderer knows when to upload it again. A painted
// texture draws its pixels the first time they are needed (a pixel read, the renderer's
// upload): a run without a window never pays for a picture it never shows. Once the renderer
// has its own copy it lets the painted pixels go (ReleasePixels); they are painted again if
// anything asks for them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Math/Color.h"
#include "Engine/Math/Math.h"

namespace Engine {

struct Texture {
    Texture() = default;
    Texture(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}

    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // rows bottom to top, 4 bytes a pixel
    bool smooth = true;         // linear filtering
    bool repeat = false;        // tiles past 0..1 instead of stretching its edge
    uint64_t version = 1;

    // `paint` fills the texture's pixels once, when Paint() is first called.
    static std::shared_ptr<Texture> Painted(int w, int h, std::string name, std::function<void(Texture&)> paint);
    // Draws a painted texture's pixels now, if they are not drawn yet.
    void Paint();
    // A painted texture gives its pixels back (not its version: what was uploaded stays right).
    void ReleasePixels();

    void SetPixel(int x, int y, Color c);
    Color GetPixel(int x, int y);
    void Touch() { ++version; }

private:
    std::function<void(Texture&)> painter_;
    bool painted_ = false;
};

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Vec4 uvRect{0, 0, 1, 1};  // x, y, width, height in 0..1 of the texture
    Vec4 border{0, 0, 0, 0};  // nine-slice borders in pixels: left, bottom, right, top
    float pixelsPerUnit = 100.0f;

    static std::shared_ptr<Sprite> Whole(std::shared_ptr<Texture> texture, std::string name);
};

}  // namespace Engine
