/*
 * Collects vertices and triangle indices in a private Mesh and hands it over when finished.
 * Vertices come first, since triangles refer to them by the index Vertex returned. The Facing
 * calls choose the winding from a normal; the index-based Triangle and Quad keep the order given.
 * NextSubmesh closes an index range, and Build empties the builder.
 */
#include "Engine/Render/MeshBuilder.h"

#include <algorithm>
#include <cassert>

#include <glm/geometric.hpp>

namespace Engine {

namespace {

// A ratio of shortest to longest side, so it works at any scale: with a longest side of 2, sides
// up to 0.00002 count as collapsed.
constexpr float CollapsedCorner = 1e-5f;

}  // namespace

uint32_t MeshBuilder::Vertex(Vec3 position, Vec3 normal, Vec2 uv) {
    mesh_.positions.push_back(position);
    mesh_.normals.push_back(normal);
    mesh_.uvs.push_back(uv);
    return VertexCount() - 1;
}

void MeshBuilder::Triangle(uint32_t a, uint32_t b, uint32_t c) {
    assert(a < VertexCount() && b < VertexCount() && c < VertexCount());
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

void MeshBuilder::Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
}

void MeshBuilder::TriangleFacing(uint32_t a, uint32_t b, uint32_t c, Vec3 normal) {
    const Vec3 pa = Position(a), pb = Position(b), pc = Position(c);
    // Two corners in one place (up to rounding, against the longest side) make a sliver whose
    // facing would be noise.
    const float ab = glm::distance(pa, pb), bc = glm::distance(pb, pc), ca = glm::distance(pc, pa);
    if (std::min({ab, bc, ca}) <= CollapsedCorner * std::max({ab, bc, ca})) return;
    // Points to the side from which a, b, c run counter-clockwise; a negative dot with the normal
    // means two corners must swap.
    const Vec3 area = glm::cross(pb - pa, pc - pa);
    if (glm::dot(area, normal) >= 0.0f)
        Triangle(a, b, c);
    else
        Triangle(a, c, b);
}

void MeshBuilder::QuadFacing(uint32_t a, uint32_t b, uint32_t c, uint32_t d, Vec3 normal) {
    // Each half is tested by itself, so a quad with a and b in one place still keeps a-c-d.
    TriangleFacing(a, b, c, normal);
    TriangleFacing(a, c, d, normal);
}

void MeshBuilder::Quad(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, Vec3 normal) {
    const uint32_t a = Vertex(p0, normal, {0, 0});
    const uint32_t b = Vertex(p1, normal, {1, 0});
    const uint32_t c = Vertex(p2, normal, {1, 1});
    const uint32_t d = Vertex(p3, normal, {0, 1});
    QuadFacing(a, b, c, d, normal);
}

void MeshBuilder::NextSubmesh() {
    const auto end = static_cast<uint32_t>(mesh_.indices.size());
    // With 36 indices already closed and 60 now, the range is {36, 24}.
    mesh_.submeshes.push_back({submeshStart_, end - submeshStart_});
    submeshStart_ = end;
}

std::shared_ptr<Mesh> MeshBuilder::Build(std::string name) {
    // A single slot stays implicit (no submesh list); several close the last one.
    if (!mesh_.submeshes.empty() && submeshStart_ < mesh_.indices.size()) NextSubmesh();
    auto mesh = std::make_shared<Mesh>(std::move(mesh_));
    mesh->name = std::move(name);
    // Resetting both members lets the same builder start another mesh from index 0.
    mesh_ = Mesh{};
    submeshStart_ = 0;
    return mesh;
}

}  // namespace Engine
