/*
 * Builds meshes in code by feeding vertices, quads and triangles to a MeshBuilder that lives for
 * one call. ShacklePath supplies the points that SweptTube rings with vertices, joins and closes
 * with caps. ShadedPlane and ShadedQuad attach their colours after the build, matched to the
 * vertices by index, so the order in which vertices are added is part of their result. Moved and
 * Placed build no geometry: they pair a shared mesh with a matrix and a material slot for a later
 * merge.
 */
#include "Scenes/Art/Shapes.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "Engine/Render/MeshBuilder.h"

namespace Art::Shapes {

using Engine::Color;
using Engine::Mesh;
using Engine::MeshBuilder;
using Engine::Vec2;
using Engine::Vec3;

namespace {

constexpr Vec3 Up{0, 1, 0};
// Twelve steps of 15 degrees give 13 arch points; with the two leg ends a shackle path has 15.
constexpr int ArchSteps = 12;

}  // namespace

std::shared_ptr<Mesh> Socket(Vec2 outer, Vec2 inner, float depth) {
    MeshBuilder b;
    const Vec2 o = outer * 0.5f, i = inner * 0.5f;
    // The frame's top: four trapezoids between the outer and the inner rectangle.
    const Vec3 outerCorners[4] = {{-o.x, 0, -o.y}, {o.x, 0, -o.y}, {o.x, 0, o.y}, {-o.x, 0, o.y}};
    const Vec3 innerCorners[4] = {{-i.x, 0, -i.y}, {i.x, 0, -i.y}, {i.x, 0, i.y}, {-i.x, 0, i.y}};
    // Both corner arrays run round in the same order, so corner k of one faces corner k of the
    // other; n wraps from 3 back to 0.
    for (int k = 0; k < 4; ++k) {
        const int n = (k + 1) % 4;
        b.Quad(outerCorners[k], outerCorners[n], innerCorners[n], innerCorners[k], Up);
    }
    // The frame's outer sides, down as far as the pit, so a lone socket is a solid block.
    for (int k = 0; k < 4; ++k) {
        const int n = (k + 1) % 4;
        // The rectangle is centred on the origin, so the middle of an edge points straight out:
        // for k = 0 it is (0, 0, -o.y), which becomes (0, 0, -1). A size of zero would leave
        // nothing to normalise.
        const Vec3 side = glm::normalize((outerCorners[k] + outerCorners[n]) * 0.5f);
        const Vec3 down{0, -depth, 0};
        b.Quad(outerCorners[k], outerCorners[n], outerCorners[n] + down, outerCorners[k] + down, side);
    }
    // The pit's walls face inwards.
    for (int k = 0; k < 4; ++k) {
        const int n = (k + 1) % 4;
        const Vec3 inward = -glm::normalize((innerCorners[k] + innerCorners[n]) * 0.5f);
        const Vec3 down{0, -depth, 0};
        b.Quad(innerCorners[k], innerCorners[n], innerCorners[n] + down, innerCorners[k] + down, inward);
    }
    // Must stay between the walls and the floor: what is added after it belongs to submesh 1.
    b.NextSubmesh();
    b.Quad({-i.x, -depth, -i.y}, {i.x, -depth, -i.y}, {i.x, -depth, i.y}, {-i.x, -depth, i.y}, Up);
    return b.Build("Socket");
}

std::vector<Vec3> ShacklePath(float halfWidth, float leftLeg, float rightLeg) {
    std::vector<Vec3> path;
    path.push_back({-halfWidth, -leftLeg, 0});
    for (int k = 0; k <= ArchSteps; ++k) {
        // The angle falls from Pi to 0, so the arch starts at (-halfWidth, 0), passes (0,
        // halfWidth) at k = 6 and ends at (halfWidth, 0), where the right leg takes over.
        const float a = Engine::Pi * (1.0f - static_cast<float>(k) / ArchSteps);
        path.push_back({halfWidth * std::cos(a), halfWidth * std::sin(a), 0});
    }
    path.push_back({halfWidth, -rightLeg, 0});
    return path;
}

std::shared_ptr<Mesh> SweptTube(const std::vector<Vec3>& path, float radius, int sides) {
    MeshBuilder b;
    sides = std::max(sides, 3);
    const size_t n = path.size();
    // One point has no direction, and the v coordinate below divides by n - 1.
    if (n < 2) return b.Build("SweptTube");
    // Frames carried along the path: each ring's side axis is the previous one with the tangent's
    // part taken out, so the tube never twists.
    std::vector<Vec3> tangents(n);
    // Inner points take the direction between their two neighbours, ends that of their one
    // segment. Neighbours in the same place would give a zero vector.
    for (size_t k = 0; k < n; ++k)
        tangents[k] = glm::normalize(path[std::min(k + 1, n - 1)] - path[k > 0 ? k - 1 : 0]);
    // The first side axis must not be parallel to the path, or taking the tangent out would leave
    // nothing. A shackle starts along +y, so it gets (0, 0, 1) and keeps it along the whole arch.
    Vec3 side = std::abs(tangents[0].z) < 0.9f ? Vec3(0, 0, 1) : Vec3(1, 0, 0);
    std::vector<uint32_t> rings(n);
    std::vector<Vec3> ringSides(n), ringUps(n);
    for (size_t k = 0; k < n; ++k) {
        side = glm::normalize(side - tangents[k] * glm::dot(side, tangents[k]));
        ringSides[k] = side;
        ringUps[k] = glm::cross(tangents[k], side);
        rings[k] = b.VertexCount();
        // The last vertex repeats the first one's place with u = 1 instead of 0, so the texture
        // does not run backwards across the seam: 10 sides need 11 vertices.
        for (int s = 0; s <= sides; ++s) {
            const float a = 2.0f * Engine::Pi * static_cast<float>(s) / sides;
            const Vec3 normal = ringSides[k] * std::cos(a) + ringUps[k] * std::sin(a);
            b.Vertex(path[k] + normal * radius, normal,
                     {static_cast<float>(s) / sides, static_cast<float>(k) / static_cast<float>(n - 1)});
        }
    }
    for (size_t k = 0; k + 1 < n; ++k)
        for (int s = 0; s < sides; ++s) {
            const uint32_t a = rings[k] + s, c = rings[k + 1] + s;
            // Adding the two offsets from path point to ring vertex gives a direction out of the
            // tube, by which the quad is faced.
            const Vec3 facing = b.Position(a) + b.Position(c) - path[k] - path[k + 1];
            b.QuadFacing(a, a + 1, c + 1, c, facing);
        }
    // Caps.
    for (size_t end : {size_t{0}, n - 1}) {
        const Vec3 normal = end == 0 ? -tangents[0] : tangents[n - 1];
        // Caps get vertices of their own, because the tube's share positions with them but have
        // sideways normals.
        const uint32_t centre = b.Vertex(path[end], normal, {0.5f, 0.5f});
        std::vector<uint32_t> rim;
        for (int s = 0; s <= sides; ++s) {
            const float a = 2.0f * Engine::Pi * static_cast<float>(s) / sides;
            rim.push_back(b.Vertex(path[end] + (ringSides[end] * std::cos(a) + ringUps[end] * std::sin(a)) * radius,
                                   normal, {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}));
        }
        for (int s = 0; s < sides; ++s) b.TriangleFacing(centre, rim[s], rim[s + 1], normal);
    }
    return b.Build("SweptTube");
}

std::shared_ptr<Mesh> ShadedPlane(float width, float depth, int columns, int rows,
                                  const std::function<Color(float, float)>& shade) {
    MeshBuilder b;
    columns = std::max(columns, 1);
    rows = std::max(rows, 1);
    std::vector<Color> colors;
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= columns; ++i) {
            const float u = static_cast<float>(i) / columns, v = static_cast<float>(j) / rows;
            b.Vertex({(u - 0.5f) * width, 0, (v - 0.5f) * depth}, Up, {u, v});
            colors.push_back(shade(u, v));
        }
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            // Vertices lie row by row, columns + 1 to a row: with 4 columns, at(1, 2) is 2 * 5 + 1
            // = 11.
            const auto at = [&](int x, int y) { return static_cast<uint32_t>(y * (columns + 1) + x); };
            b.QuadFacing(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1), Up);
        }
    auto mesh = b.Build("ShadedPlane");
    mesh->colors = std::move(colors);
    return mesh;
}

std::shared_ptr<Mesh> ShadedQuad(float width, float height, const Color corners[4]) {
    MeshBuilder b;
    const float x = width * 0.5f, y = height * 0.5f;
    b.Quad({-x, -y, 0}, {x, -y, 0}, {x, y, 0}, {-x, y, 0}, {0, 0, -1});
    auto mesh = b.Build("ShadedQuad");
    // Reads exactly four colours; their order must match the corners given to Quad above.
    mesh->colors.assign(corners, corners + 4);
    return mesh;
}

Engine::MeshFactory::MeshPart Moved(std::shared_ptr<const Mesh> mesh, Vec3 offset, int slot) {
    return {std::move(mesh), glm::translate(Engine::Mat4(1.0f), offset), slot};
}

Engine::MeshFactory::MeshPart Placed(std::shared_ptr<const Mesh> mesh, Vec3 offset, Vec3 eulerDegrees, Vec3 scale,
                                     int slot) {
    // Applied from right to left: scale, turn, then move. Unturned, with scale 2 and offset (0, 1,
    // 0), the point (1, 0, 0) lands on (2, 1, 0).
    const Engine::Mat4 m = glm::translate(Engine::Mat4(1.0f), offset) *
                           glm::mat4_cast(Engine::QuatFromEuler(eulerDegrees)) *
                           glm::scale(Engine::Mat4(1.0f), scale);
    return {std::move(mesh), m, slot};
}

}  // namespace Art::Shapes
