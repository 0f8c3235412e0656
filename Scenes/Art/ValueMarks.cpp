#include "Scenes/Art/ValueMarks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>

#include "Scenes/Art/Meshes.h"
#include "Scenes/Art/Palette.h"
#include "Scenes/Art/Shapes.h"

namespace Art {

namespace {

using Engine::Vec2;
using Engine::Vec3;
constexpr float Pi = 3.14159265f;
constexpr float CornerCut = 0.07f;  // world units of each edge a rounded corner takes
constexpr int CornerSteps = 4;

// A regular polygon of `corners`, its first corner at `turn` (radians from +x).
std::vector<Vec2> Polygon(int corners, float radius, float turn, Vec2 squash = {1, 1}) {
    std::vector<Vec2> p;
    for (int i = 0; i < corners; ++i) {
        const float a = turn + 2.0f * Pi * static_cast<float>(i) / static_cast<float>(corners);
        p.push_back({std::cos(a) * radius * squash.x, std::sin(a) * radius * squash.y});
    }
    return p;
}

std::vector<Vec2> Star(int points, float outer, float inner) {
    std::vector<Vec2> p;
    for (int i = 0; i < 2 * points; ++i) {
        const float a = Pi / 2 + Pi * static_cast<float>(i) / static_cast<float>(points);
        const float r = i % 2 ? inner : outer;
        p.push_back({std::cos(a) * r, std::sin(a) * r});
    }
    return p;
}

std::vector<Vec2> Plus(float arm, float half) {
    return {{half, half}, {half, arm}, {-half, arm}, {-half, half}, {-arm, half}, {-arm, -half},
            {-half, -half}, {-half, -arm}, {half, -arm}, {half, -half}, {arm, -half}, {arm, half}};
}

// A circle with `bumps` round lobes.
std::vector<Vec2> Flower(int bumps, float radius, float depth) {
    std::vector<Vec2> p;
    for (int i = 0; i < 72; ++i) {
        const float a = 2.0f * Pi * static_cast<float>(i) / 72.0f;
        const float r = radius + depth * std::cos(bumps * a);
        p.push_back({std::cos(a) * r, std::sin(a) * r});
    }
    return p;
}

// A closed outline with each corner rounded over `cut` of its edges (a quadratic curve
// through the corner), so corners stay sharp enough to read and soft enough to light.
std::vector<Vec2> Softened(const std::vector<Vec2>& p, float cut = CornerCut) {
    std::vector<Vec2> out;
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2 prev = p[(i + n - 1) % n], corner = p[i], next = p[(i + 1) % n];
        const Vec2 a = corner + (prev - corner) * std::min(cut / glm::length(prev - corner), 0.5f);
        const Vec2 b = corner + (next - corner) * std::min(cut / glm::length(next - corner), 0.5f);
        for (int k = 0; k <= CornerSteps; ++k) {
            const float t = static_cast<float>(k) / CornerSteps;
            out.push_back(a * (1 - t) * (1 - t) + corner * 2.0f * t * (1 - t) + b * t * t);
        }
    }
    return out;
}

struct Mark {
    std::string_view name;
    std::vector<Vec2> (*outline)();
};

// Shapes far apart in outline, so any two values read apart at a glance; values whose colours
// come close for some players (brown, yellow and orange; pink and water green) differ most.
const std::array<Mark, PaletteSize> Marks = {{
    {"circle", [] { return Polygon(48, 0.27f, 0.0f); }},
    {"square", [] { return Softened(Polygon(4, 0.34f, Pi / 4)); }},
    {"triangle", [] { return Softened(Polygon(3, 0.37f, Pi / 2), 0.05f); }},
    {"diamond", [] { return Softened(Polygon(4, 0.36f, Pi / 2, {0.85f, 1.0f}), 0.05f); }},
    {"hexagon", [] { return Softened(Polygon(6, 0.31f, 0.0f), 0.04f); }},
    {"star", [] { return Softened(Star(5, 0.37f, 0.2f), 0.03f); }},
    {"down triangle", [] { return Softened(Polygon(3, 0.37f, -Pi / 2), 0.05f); }},
    {"wide oval", [] { return Polygon(48, 0.34f, 0.0f, {1.0f, 0.62f}); }},
    {"cross", [] { return Softened(Plus(0.34f, 0.16f), 0.04f); }},
    {"flower", [] { return Flower(8, 0.28f, 0.04f); }},
    {"tall oval", [] { return Polygon(48, 0.34f, 0.0f, {0.62f, 1.0f}); }},
}};

std::shared_ptr<Engine::Mesh> MakeKeyMesh(int value) {
    std::vector<Vec3> path;
    for (const Vec2& p : MarkOutline(value)) path.push_back({p.x, 0.0f, p.y});
    path.push_back(path[1]);  // past the start, so the tube's two ends overlap instead of gapping
    return KeyMeshWithRing(Shapes::SweptTube(path, KeyRingTube, 8));
}

}  // namespace

std::vector<Vec2> MarkOutline(int value) {
    std::vector<Vec2> p = Marks[std::clamp(value, 0, PaletteSize - 1)].outline();
    p.push_back(p.front());
    return p;
}

std::string_view MarkName(int value) { return Marks[std::clamp(value, 0, PaletteSize - 1)].name; }

std::shared_ptr<Engine::Mesh> KeyMeshFor(int value) {
    static std::mutex lock;
    static std::array<std::shared_ptr<Engine::Mesh>, PaletteSize> cache;
    std::lock_guard<std::mutex> guard(lock);
    auto& mesh = cache[std::clamp(value, 0, PaletteSize - 1)];
    if (!mesh) mesh = MakeKeyMesh(value);
    return mesh;
}

int ValueOfBody(const Engine::Material* body) {
    if (!body) return -1;
    for (int v = 0; v < PaletteSize; ++v) {
        const std::string_view name = ColorName(v);
        if (body->name.size() > name.size() && body->name.compare(0, name.size(), name) == 0 && body->name[name.size()] == ' ')
            return v;
    }
    return -1;
}

void ValueMark::OnLateUpdate() {
    if (!renderer || renderer->MaterialCount() == 0) return;
    const int value = ValueOfBody(renderer->SharedMaterials()[0].get());
    if (value < 0 || value == shown_) return;
    shown_ = value;
    renderer->mesh = KeyMeshFor(value);
}

}  // namespace Art
