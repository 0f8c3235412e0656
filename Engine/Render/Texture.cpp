#include "Engine/Render/Texture.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace Engine {

namespace {

uint8_t ToByte(float channel) {
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

void Texture::SetPixel(int x, int y, Color c) {
    Paint();  // a released painted texture paints its pixels again before one is changed
    assert(x >= 0 && x < width && y >= 0 && y < height);
    if (x < 0 || x >= width || y < 0 || y >= height) return;
    uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
    Touch();
}

std::shared_ptr<Texture> Texture::Painted(int w, int h, std::string name, std::function<void(Texture&)> paint) {
    auto texture = std::make_shared<Texture>();
    texture->name = std::move(name);
    texture->width = w;
    texture->height = h;
    texture->painter_ = std::move(paint);
    return texture;
}

// The painter's picture is what the texture always showed: painting it keeps the version (a
// renderer never holds an older copy, as it paints before it uploads), so what it is drawn into
// and kept in is not drawn again for it.
void Texture::Paint() {
    if (!painter_ || painted_) return;
    painted_ = true;
    const uint64_t before = version;
    rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    painter_(*this);
    version = before;
}

void Texture::ReleasePixels() {
    if (!painter_ || !painted_) return;
    painted_ = false;
    std::vector<uint8_t>().swap(rgba);
}

Color Texture::GetPixel(int x, int y) {
    Paint();
    if (x < 0 || x >= width || y < 0 || y >= height) return Color::Clear();
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

std::shared_ptr<Sprite> Sprite::Whole(std::shared_ptr<Texture> texture, std::string name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->texture = std::move(texture);
    return sprite;
}

}  // namespace Engine
