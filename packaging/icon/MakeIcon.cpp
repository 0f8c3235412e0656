// Draws the game's icon in the hicolor theme's sizes from the key palette, so the installed icon
// always wears the colours the keys wear in play: a steel safe door with a golden dial and its
// keyhole, and three keys waiting in the merge row beneath it.
//
//   strongbox_icon OUT_DIR APP_ID     ->  OUT_DIR/hicolor/48x48/apps/APP_ID.png, ...
//
// Each size is drawn on its own (4 x 4 samples a pixel), not scaled down from a big one, so the
// small sizes stay sharp and no image tool is needed at build time.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Math/Color.h"
#include "Engine/Platform/PngWriter.h"
#include "Scenes/Art/Palette.h"

namespace {

namespace fs = std::filesystem;
using Engine::Color;

constexpr int Sizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};
constexpr int Samples = 4;

// Palette values the icon shows: the dial and three keys of the row.
constexpr int DialValue = 6;                 // Yellow
constexpr int RowValues[] = {0, 7, 4};       // ClaretRed, WaterGreen, Purple

float RoundedBox(float x, float y, float half, float radius) {
    const float qx = std::fabs(x) - half + radius, qy = std::fabs(y) - half + radius;
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}
float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

Color Mix(Color a, Color b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1}; }
Color Darker(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// The icon's colour at a point of the unit square (y down), with alpha 0 outside the door.
Color Sample(float x, float y) {
    const float u = x - 0.5f, v = y - 0.5f;
    if (RoundedBox(u, v, 0.46f, 0.12f) > 0) return {0, 0, 0, 0};
    const Color steelTop = Color::FromHex(0x3A4356ff), steelBottom = Color::FromHex(0x1E2430ff);
    Color c = Mix(steelTop, steelBottom, std::clamp(y, 0.0f, 1.0f));
    if (RoundedBox(u, v, 0.46f, 0.12f) > -0.025f) c = Color::FromHex(0x586379ff);  // the door's rim

    const Color gold = Art::KeyColor(DialValue);
    const float dial = Circle(x, y, 0.5f, 0.40f, 0.25f);
    if (dial < 0) {
        c = dial > -0.045f ? Art::RingShade(gold) : gold;
        if (dial < -0.045f && dial > -0.06f) c = Darker(gold, 0.8f);  // a groove inside the ring
        // The keyhole: a round head over a tapering slot.
        const bool head = Circle(x, y, 0.5f, 0.36f, 0.055f) < 0;
        const float slotHalf = 0.025f + (y - 0.36f) * 0.18f;
        const bool slot = y > 0.36f && y < 0.50f && std::fabs(x - 0.5f) < slotHalf;
        if (head || slot) c = Color::FromHex(0x141820ff);
    }
    for (int i = 0; i < 3; ++i) {
        const float cx = 0.30f + 0.20f * static_cast<float>(i);
        const float key = Circle(x, y, cx, 0.79f, 0.075f);
        if (key < 0) {
            const Color body = Art::KeyColor(RowValues[i]);
            c = key > -0.022f ? Art::RingShade(body) : body;
        }
    }
    c.a = 1;
    return c;
}

std::vector<uint8_t> Draw(int size) {
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            float r = 0, g = 0, b = 0, a = 0;  // premultiplied sums
            for (int sy = 0; sy < Samples; ++sy) {
                for (int sx = 0; sx < Samples; ++sx) {
                    const float x = (static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / Samples) / size;
                    const float y = (static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / Samples) / size;
                    const Color c = Sample(x, y);
                    r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
                }
            }
            uint8_t* out = &rgba[(static_cast<size_t>(py) * size + px) * 4];
            const auto byte = [](float value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); };
            out[0] = a > 0 ? byte(r / a) : 0;
            out[1] = a > 0 ? byte(g / a) : 0;
            out[2] = a > 0 ? byte(b / a) : 0;
            out[3] = byte(a / (Samples * Samples));
        }
    }
    return rgba;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: strongbox_icon OUT_DIR APP_ID\n");
        return 2;
    }
    const fs::path out = argv[1];
    const std::string id = argv[2];
    for (int size : Sizes) {
        const fs::path folder = out / "hicolor" / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::error_code ec;
        fs::create_directories(folder, ec);
        const fs::path file = folder / (id + ".png");
        if (ec || !Engine::Platform::WritePngRgba(file.string(), size, size, Draw(size))) {
            std::fprintf(stderr, "strongbox_icon: could not write %s\n", file.string().c_str());
            return 1;
        }
    }
    return 0;
}
