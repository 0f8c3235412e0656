/*
 * Generates basic solids and flat shapes, and reworks finished meshes. Curved shapes describe
 * their surface as a function of column and row; Grid samples it and passes vertices and quads to
 * a MeshBuilder, which picks the winding from the normals, so a reversed normal here also turns
 * the faces round. Box, Quad and Plane use the builder's flat quads directly. Faceted and Merge
 * write the Mesh lists themselves and so have to keep those lists parallel and the submesh ranges
 * matching the indices.
 */
#include "Engine/Render/MeshFactory.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "Engine/Render/MeshBuilder.h"

namespace Engine::MeshFactory {

namespace {

constexpr Vec3 Up{0, 1, 0};
constexpr float TwoPi = 2.0f * Pi;

struct SurfacePoint {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

// A (columns + 1) x (rows + 1) grid of points from point(i, j), joined into quads that face the
// way their corners' normals point. Every shape below is one or more of these.
template <class PointAt>
void Grid(MeshBuilder& b, int columns, int rows, PointAt point) {
    // The builder may already hold vertices of an earlier grid, so the quads need this offset,
    // while the local normals list counts from 0.
    const uint32_t first = b.VertexCount();
    std::vector<Vec3> normals;
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= columns; ++i) {
            const SurfacePoint p = point(i, j);
            b.Vertex(p.position, p.normal, p.uv);
            normals.push_back(p.normal);
        }
    // Row by row, columns + 1 points to a row: with 3 columns, at(1, 1) is 5. On walls and spheres
    // the last column repeats the first one's place with u = 1 instead of 0, so a texture doesn't
    // run backwards across the seam.
    const auto at = [&](int i, int j) { return static_cast<uint32_t>(j * (columns + 1) + i); };
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            const uint32_t q[4] = {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)};
            // Left unnormalized, since only the sign of its dot product with the triangle's own
            // direction is used.
            const Vec3 facing = normals[q[0]] + normals[q[1]] + normals[q[2]] + normals[q[3]];
            b.QuadFacing(first + q[0], first + q[1], first + q[2], first + q[3], facing);
        }
}

Vec3 Around(float angle) { return {std::cos(angle), 0.0f, std::sin(angle)}; }
float AngleOf(int i, int segments) { return TwoPi * static_cast<float>(i) / static_cast<float>(segments); }
float Fraction(int i, int n) { return static_cast<float>(i) / static_cast<float>(n); }

// A flat ring at height y between two radii (inner 0: a disc), facing up or down.
void Annulus(MeshBuilder& b, float y, float inner, float outer, int segments, bool facingUp) {
    const Vec3 normal = facingUp ? Up : -Up;
    Grid(b, segments, 1, [&](int i, int j) {
        // With inner 0 the whole j = 0 row sits at the centre, so QuadFacing drops one triangle of
        // each quad and leaves one wedge per segment.
        const Vec3 p = Around(AngleOf(i, segments)) * (j == 0 ? inner : outer) + Up * y;
        // Fits the outer circle into the UV square: p.x = outer gives u = 1, p.x = -outer gives 0.
        return SurfacePoint{p, normal, {0.5f + 0.5f * p.x / outer, 0.5f + 0.5f * p.z / outer}};
    });
}

// The side of a cylinder between two heights, facing out (or in, for the hole of a tube).
void Wall(MeshBuilder& b, float radius, float bottom, float top, int segments, bool facingOut) {
    Grid(b, segments, 1, [&](int i, int j) {
        const Vec3 dir = Around(AngleOf(i, segments));
        const Vec3 p = dir * radius + Up * (j == 0 ? bottom : top);
        return SurfacePoint{p, facingOut ? dir : -dir, {Fraction(i, segments), static_cast<float>(j)}};
    });
}

// One side of a box: its outward normal n, and the directions that read as right (u) and up (v)
// to someone looking at it from outside.
struct BoxFace {
    Vec3 n, u, v;
};
// In each row u cross v is -n (in the first, x cross y is +z while n is -z), so the builder swaps
// two corners of each triangle to make it face out.
constexpr BoxFace BoxFaces[6] = {
    {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},   {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},   {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
};

// The half size along an axis of either sign: (1, 2, 3) along (0, 0, -1) gives 3.
float Along(Vec3 halfSize, Vec3 axis) { return glm::dot(halfSize, glm::abs(axis)); }

// Coordinates across one face of a rounded box, from -half to +half: flat between the inner
// edges, and over each bevel at equal steps of angle up to the 45 degrees where the next face
// takes over.
std::vector<float> BevelStops(float half, float radius, int segments) {
    // Half 0.5, radius 0.1 and 3 segments give inner 0.4 and angles 0, 30 and 45, so the stops are
    // about -0.5, -0.458, -0.4, 0.4, 0.458 and 0.5.
    const float inner = half - radius;
    std::vector<float> angles;
    // Strictly below 45, because 45 is added after the loop: with 2 segments the second step is
    // exactly 45 and would otherwise appear twice.
    for (int k = 0; 90.0f * k / segments < 45.0f; ++k) angles.push_back(90.0f * k / segments * Deg2Rad);
    angles.push_back(45.0f * Deg2Rad);
    std::vector<float> stops;
    for (auto it = angles.rbegin(); it != angles.rend(); ++it) stops.push_back(-inner - radius * std::tan(*it));
    // When the radius uses up the whole half size, inner is 0 and both middle stops would fall on
    // 0; the second is left out so that no strip has zero width.
    for (float angle : angles)
        if (inner > 0.0f || angle > 0.0f) stops.push_back(inner + radius * std::tan(angle));
    return stops;
}

// Lays a face's grid on the box and pushes each point out onto the rounded surface: the nearest
// point of the inner box plus `radius` along the way from it.
void RoundedFace(MeshBuilder& b, const BoxFace& f, Vec3 half, float radius, int segments) {
    const Vec3 inner = half - Vec3(radius);
    const float hu = Along(half, f.u), hv = Along(half, f.v);
    const std::vector<float> us = BevelStops(hu, radius, segments);
    const std::vector<float> vs = BevelStops(hv, radius, segments);
    Grid(b, static_cast<int>(us.size()) - 1, static_cast<int>(vs.size()) - 1, [&](int i, int j) {
        // The outermost stops lie on the box's edges, where the neighbouring face reaches the same
        // points, so the faces meet although they share no vertices.
        const Vec3 onBox = f.n * Along(half, f.n) + f.u * us[i] + f.v * vs[j];
        // With half 0.5 and radius 0.1, the edge point (0.5, 0.5, 0) has core (0.4, 0.4, 0) and
        // normal (0.707, 0.707, 0), and moves in to about (0.471, 0.471, 0).
        const Vec3 core = glm::clamp(onBox, -inner, inner);
        const Vec3 out = onBox - core;
        const float length = glm::length(out);
        // The length is at least the radius, up to rounding, so the fallbacks serve only radii
        // near 1e-6, where the division would magnify rounding errors.
        const Vec3 normal = length > 1e-6f ? out / length : f.n;
        const Vec3 position = length > 1e-6f ? core + normal * radius : onBox;
        // UVs come from the flat grid, not the rounded position, so they run from 0 to 1 between
        // the box's edges.
        return SurfacePoint{position, normal, {(us[i] + hu) / (2 * hu), (vs[j] + hv) / (2 * hv)}};
    });
}

}  // namespace

std::shared_ptr<Mesh> Box(Vec3 size) {
    MeshBuilder b;
    const Vec3 half = size * 0.5f;
    for (const BoxFace& f : BoxFaces) {
        const Vec3 c = f.n * Along(half, f.n), u = f.u * Along(half, f.u), v = f.v * Along(half, f.v);
        b.Quad(c - u - v, c + u - v, c + u + v, c - u + v, f.n);
    }
    return b.Build("Box");
}

std::shared_ptr<Mesh> RoundedBox(Vec3 size, float radius, int segments) {
    const Vec3 half = size * 0.5f;
    // A larger radius would make the inner box negative and its clamp bounds cross. For size (1,
    // 0.3, 1) the limit is 0.15.
    radius = std::min(radius, std::min({half.x, half.y, half.z}));
    if (radius <= 0.0f) return Box(size);
    MeshBuilder b;
    // BevelStops divides by the segment count, so it must not be 0.
    for (const BoxFace& f : BoxFaces) RoundedFace(b, f, half, radius, std::max(segments, 1));
    return b.Build("RoundedBox");
}

std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments) {
    // Fewer than three sides enclose no volume, and 0 would divide by zero in AngleOf.
    segments = std::max(segments, 3);
    MeshBuilder b;
    Wall(b, radius, -height * 0.5f, height * 0.5f, segments, true);
    // The caps get rim vertices of their own, with vertical normals, which keeps the edge to the
    // wall hard.
    Annulus(b, height * 0.5f, 0.0f, radius, segments, true);
    Annulus(b, -height * 0.5f, 0.0f, radius, segments, false);
    return b.Build("Cylinder");
}

std::shared_ptr<Mesh> Tube(float innerRadius, float outerRadius, float height, int segments) {
    segments = std::max(segments, 3);
    MeshBuilder b;
    Wall(b, outerRadius, -height * 0.5f, height * 0.5f, segments, true);
    Wall(b, innerRadius, -height * 0.5f, height * 0.5f, segments, false);
    Annulus(b, height * 0.5f, innerRadius, outerRadius, segments, true);
    Annulus(b, -height * 0.5f, innerRadius, outerRadius, segments, false);
    return b.Build("Tube");
}

std::shared_ptr<Mesh> Torus(float majorRadius, float minorRadius, int majorSegments, int minorSegments) {
    majorSegments = std::max(majorSegments, 3);
    minorSegments = std::max(minorSegments, 3);
    MeshBuilder b;
    Grid(b, majorSegments, minorSegments, [&](int i, int j) {
        const Vec3 dir = Around(AngleOf(i, majorSegments));
        const float tube = AngleOf(j, minorSegments);
        // Tube angle 0 points away from the axis and a quarter turn points up: radii 2 and 0.5 put
        // the outermost ring at 2.5 and the innermost near 1.5.
        const Vec3 normal = dir * std::cos(tube) + Up * std::sin(tube);
        return SurfacePoint{dir * majorRadius + normal * minorRadius, normal,
                            {Fraction(i, majorSegments), Fraction(j, minorSegments)}};
    });
    return b.Build("Torus");
}

std::shared_ptr<Mesh> Cone(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    MeshBuilder b;
    Grid(b, segments, 1, [&](int i, int j) {
        const Vec3 dir = Around(AngleOf(i, segments));
        // Perpendicular to the slope, which runs inwards by the radius while rising by the height:
        // radius 3 and height 4 give 0.8 outwards and 0.6 up.
        const Vec3 normal = glm::normalize(dir * height + Up * radius);
        // The tip is repeated for each column, so each copy can carry its own side's normal.
        const Vec3 p = j == 0 ? dir * radius - Up * (height * 0.5f) : Up * (height * 0.5f);
        return SurfacePoint{p, normal, {Fraction(i, segments), static_cast<float>(j)}};
    });
    Annulus(b, -height * 0.5f, 0.0f, radius, segments, false);
    return b.Build("Cone");
}

std::shared_ptr<Mesh> Sphere(float radius, int segments) {
    segments = std::max(segments, 3);
    // Half as many rings as segments keeps the steps equal both ways: 16 segments make 8 rings,
    // 22.5 degrees each. At least 2, or there would be no ring between the poles.
    const int rings = std::max(segments / 2, 2);
    MeshBuilder b;
    Grid(b, segments, rings, [&](int i, int j) {
        const float latitude = Pi * Fraction(j, rings) - Pi * 0.5f;
        // The cosine at a pole may miss 0 by rounding; the exact axis puts the whole row in one
        // place, so the builder drops the collapsed triangles.
        const bool pole = j == 0 || j == rings;
        const Vec3 normal = pole ? Up * (j == 0 ? -1.0f : 1.0f)
                                 : Around(AngleOf(i, segments)) * std::cos(latitude) + Up * std::sin(latitude);
        return SurfacePoint{normal * radius, normal, {Fraction(i, segments), Fraction(j, rings)}};
    });
    return b.Build("Sphere");
}

std::shared_ptr<Mesh> Quad(float width, float height) {
    MeshBuilder b;
    const float x = width * 0.5f, y = height * 0.5f;
    // The corner order sets the UVs, not the winding: it runs counter-clockwise seen from +z, and
    // the builder turns the triangles to face -z.
    b.Quad({-x, -y, 0}, {x, -y, 0}, {x, y, 0}, {-x, y, 0}, {0, 0, -1});
    return b.Build("Quad");
}

std::shared_ptr<Mesh> Plane(float width, float depth) {
    MeshBuilder b;
    const float x = width * 0.5f, z = depth * 0.5f;
    b.Quad({-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z}, Up);
    return b.Build("Plane");
}

std::shared_ptr<Mesh> Faceted(const Mesh& mesh) {
    auto out = std::make_shared<Mesh>();
    out->name = mesh.name;
    // The ranges stay valid because output indices simply count up, with each triangle at the same
    // index positions as in the source.
    out->submeshes = mesh.submeshes;
    const bool hasUvs = mesh.uvs.size() == mesh.positions.size();
    const bool hasColors = mesh.colors.size() == mesh.positions.size();
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const uint32_t* tri = &mesh.indices[t];
        const Vec3 face = glm::cross(mesh.positions[tri[1]] - mesh.positions[tri[0]],
                                     mesh.positions[tri[2]] - mesh.positions[tri[0]]);
        const float length = glm::length(face);
        for (int k = 0; k < 3; ++k) {
            out->indices.push_back(static_cast<uint32_t>(out->positions.size()));
            out->positions.push_back(mesh.positions[tri[k]]);
            out->normals.push_back(length > 0.0f ? face / length : Up);
            if (hasUvs) out->uvs.push_back(mesh.uvs[tri[k]]);
            if (hasColors) out->colors.push_back(mesh.colors[tri[k]]);
        }
    }
    return out;
}

namespace {

// Appends a part's vertices, moved by its transform, and returns the index of its first one.
uint32_t AppendVertices(Mesh& out, const MeshPart& part, bool withUvs, bool withColors) {
    const Mesh& m = *part.mesh;
    const auto first = static_cast<uint32_t>(out.positions.size());
    // The inverse transpose keeps normals perpendicular under uneven scale: with y doubled, the
    // normal (1, 1, 0) becomes (1, 0.5, 0), before normalizing.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.transform)));
    for (size_t i = 0; i < m.positions.size(); ++i) {
        out.positions.push_back(Vec3(part.transform * Vec4(m.positions[i], 1.0f)));
        const Vec3 n = i < m.normals.size() ? normalMatrix * m.normals[i] : Up;
        out.normals.push_back(glm::length(n) > 0.0f ? glm::normalize(n) : Up);
        // Once one part has UVs or colours, the others are padded, so the lists stay one entry per
        // position; white leaves the material's colour unchanged.
        if (withUvs) out.uvs.push_back(i < m.uvs.size() ? m.uvs[i] : Vec2(0.0f));
        if (withColors) out.colors.push_back(i < m.colors.size() ? m.colors[i] : Color::White());
    }
    return first;
}

}  // namespace

std::shared_ptr<Mesh> Merge(const std::vector<MeshPart>& parts, std::string name) {
    auto out = std::make_shared<Mesh>();
    out->name = std::move(name);
    bool withUvs = false, withColors = false;
    int slots = 0;
    // This pass has to finish before vertices are appended: a later part may be the first with
    // UVs, and earlier ones then need padding too.
    for (const MeshPart& part : parts) {
        assert(part.slot >= 0 && "material slots count from 0");
        if (!part.mesh || part.slot < 0) continue;
        withUvs |= !part.mesh->uvs.empty();
        withColors |= !part.mesh->colors.empty();
        // A one-submesh body at slot 0 and a one-submesh door at slot 1 need max(0 + 1, 1 + 1) = 2
        // slots.
        slots = std::max(slots, part.slot + part.mesh->SubmeshCount());
    }
    // Indices are gathered per slot first, because parts can share a slot while a submesh must be
    // one unbroken range.
    std::vector<std::vector<uint32_t>> bySlot(slots);
    for (const MeshPart& part : parts) {
        if (!part.mesh || part.slot < 0) continue;
        const uint32_t first = AppendVertices(*out, part, withUvs, withColors);
        // A mirroring transform turns triangles inside out; swapping two corners turns them back.
        const bool mirrored = glm::determinant(glm::mat3(part.transform)) < 0.0f;
        for (int s = 0; s < part.mesh->SubmeshCount(); ++s) {
            const Submesh range = part.mesh->GetSubmesh(s);
            auto& target = bySlot[part.slot + s];
            for (uint32_t k = 0; k + 2 < range.indexCount; k += 3) {
                const uint32_t* tri = &part.mesh->indices[range.firstIndex + k];
                // Part indices count from 0, so each is moved up by the part's first vertex in the
                // merged mesh.
                target.insert(target.end(), {first + tri[0], first + tri[mirrored ? 2 : 1], first + tri[mirrored ? 1 : 2]});
            }
        }
    }
    for (const auto& indices : bySlot) {
        // Recorded before the indices are added, while the list's size is still this slot's start.
        // An unused slot gets an empty range, which keeps the later slot numbers in place.
        out->submeshes.push_back({static_cast<uint32_t>(out->indices.size()), static_cast<uint32_t>(indices.size())});
        out->indices.insert(out->indices.end(), indices.begin(), indices.end());
    }
    return out;
}

}  // namespace Engine::MeshFactory
