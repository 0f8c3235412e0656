/*
 * Blends colour and opacity over time from two independent key lists. SetKeys sorts both, and
 * Evaluate runs each through the same sampler, which relies on that order, then joins the results.
 * Keys put straight into the public lists skip the sort.
 */
#include "Engine/Render/Gradient.h"

#include <algorithm>

namespace Engine {

namespace {

// The value of sorted keys at t: linear between neighbours, held flat beyond the ends.
template <class Key, class Value, class Get>
Value Sample(const std::vector<Key>& keys, float t, Value none, Get get) {
    if (keys.empty()) return none;
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& next = keys[i];
        // Two inner keys at the same time make a step: exactly there the first one's value holds,
        // just past it the blend starts from the second.
        if (t > next.time) continue;
        const Key& prev = keys[i - 1];
        const float span = next.time - prev.time;
        const float f = span > 0.0f ? (t - prev.time) / span : 1.0f;
        return get(prev) + (get(next) - get(prev)) * f;
    }
    return get(keys.back());
}

struct Rgb {
    float r, g, b;
    Rgb operator+(Rgb o) const { return {r + o.r, g + o.g, b + o.b}; }
    Rgb operator-(Rgb o) const { return {r - o.r, g - o.g, b - o.b}; }
    Rgb operator*(float f) const { return {r * f, g * f, b * f}; }
};

}  // namespace

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
    // Stable, so keys with equal times keep the caller's order, which decides the direction of
    // such a step.
    std::stable_sort(colors.begin(), colors.end(), byTime);
    std::stable_sort(alphas.begin(), alphas.end(), byTime);
    colorKeys = std::move(colors);
    alphaKeys = std::move(alphas);
}

Color Gradient::Evaluate(float t) const {
    const Rgb rgb = Sample(colorKeys, t, Rgb{1, 1, 1},
                           [](const GradientColorKey& k) { return Rgb{k.color.r, k.color.g, k.color.b}; });
    // With alpha keys 1 at 0.9 and 0 at 1, t = 0.95 gives f = 0.5 and alpha 0.5.
    const float alpha = Sample(alphaKeys, t, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return {rgb.r, rgb.g, rgb.b, alpha};
}

}  // namespace Engine
