#pragma once
// A colour gradient over 0..1 with separate colour keys and alpha keys, blended linearly.
//
//   Gradient g;
//   g.SetKeys({{red, 0}, {Color::White(), 0.6f}}, {{1, 0}, {1, 0.9f}, {0, 1}});
//   Color c = g.Evaluate(0.3f);
#include <vector>

#include "Engine/Math/Color.h"

namespace Engine {

struct GradientColorKey {
    Color color;
    float time = 0.0f;
};
struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
};

struct Gradient {
    std::vector<GradientColorKey> colorKeys;  // sorted by time
    std::vector<GradientAlphaKey> alphaKeys;

    void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
    void Clear() { colorKeys.clear(); alphaKeys.clear(); }
    // No keys: white, opaque. Before the first key or after the last: that key's value.
    Color Evaluate(float t) const;
};

}  // namespace Engine
