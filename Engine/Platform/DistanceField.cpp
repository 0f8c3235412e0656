#include "Engine/Platform/DistanceField.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine::Platform {

namespace {

constexpr float Far = 1e20f;

// Squared distance transform of one line (Felzenszwalb and Huttenlocher): d[i] = min over j of
// (i - j)^2 + f[j].
void Transform1d(const float* f, int n, float* d, int* v, float* z) {
    constexpr float Infinity = std::numeric_limits<float>::infinity();
    auto meet = [&](int q, int p) { return ((f[q] + q * q) - (f[p] + p * p)) / (2.0f * (q - p)); };
    int k = 0;
    v[0] = 0;
    z[0] = -Infinity;
    z[1] = Infinity;
    for (int q = 1; q < n; ++q) {
        float s = meet(q, v[k]);
        while (s <= z[k]) s = meet(q, v[--k]);  // z[0] is -infinity, so k stays >= 0
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = Infinity;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < q) ++k;
        d[q] = (q - v[k]) * (q - v[k]) + f[v[k]];
    }
}

// Squared distance from every cell to the nearest cell marked 0 in `grid` (others Far).
void Transform2d(std::vector<float>& grid, int w, int h) {
    const int n = std::max(w, h);
    std::vector<float> f(n), d(n), z(n + 1);
    std::vector<int> v(n);
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) f[y] = grid[static_cast<size_t>(y) * w + x];
        Transform1d(f.data(), h, d.data(), v.data(), z.data());
        for (int y = 0; y < h; ++y) grid[static_cast<size_t>(y) * w + x] = d[y];
    }
    for (int y = 0; y < h; ++y) {
        float* row = &grid[static_cast<size_t>(y) * w];
        std::copy(row, row + w, f.begin());
        Transform1d(f.data(), w, d.data(), v.data(), z.data());
        std::copy(d.begin(), d.begin() + w, row);
    }
}

}  // namespace

void MakeDistanceField(const uint8_t* coverage, int width, int height, int spread, std::vector<uint8_t>& out) {
    const int w = width + 2 * spread, h = height + 2 * spread;
    auto coverageAt = [&](int x, int y) -> float {
        x -= spread, y -= spread;
        return x < 0 || y < 0 || x >= width || y >= height ? 0.0f : coverage[static_cast<size_t>(y) * width + x] / 255.0f;
    };
    // Distances to the nearest inside cell (for cells outside) and to the nearest outside cell.
    std::vector<float> toInside(static_cast<size_t>(w) * h), toOutside(toInside.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool inside = coverageAt(x, y) >= 0.5f;
            toInside[static_cast<size_t>(y) * w + x] = inside ? 0.0f : Far;
            toOutside[static_cast<size_t>(y) * w + x] = inside ? Far : 0.0f;
        }
    Transform2d(toInside, w, h);
    Transform2d(toOutside, w, h);

    out.resize(toInside.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(y) * w + x;
            float distance = std::sqrt(toOutside[i]) - std::sqrt(toInside[i]);  // + inside
            distance += distance > 0.0f ? -0.5f : 0.5f;  // from cell centres to the edge between
            // Next to the edge the rasteriser's coverage says more than whole cells can.
            if (std::abs(distance) <= 1.0f) distance = coverageAt(x, y) - 0.5f;
            const float value = 0.5f + distance / (2.0f * spread);
            out[i] = static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
        }
}

}  // namespace Engine::Platform
