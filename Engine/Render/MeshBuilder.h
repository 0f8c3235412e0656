#pragma once
// Builds a Mesh vertex by vertex: the shapes of MeshFactory and any shape a game script makes.
//
//   MeshBuilder b;
//   uint32_t a = b.Vertex(p0, n, {0, 0}), c = ...;
//   b.Triangle(a, c, d);              // counter-clockwise seen from the side it faces
//   b.QuadFacing(a, c, d, e, n);      // corners in either order around it, wound to face n
//   b.Quad(p0, p1, p2, p3, normal);   // a flat quad with its own four vertices and 0..1 UVs
//   auto mesh = b.Build("Panel");
#include <cstdint>
#include <memory>
#include <string>

#include "Engine/Render/Mesh.h"

namespace Engine {

class MeshBuilder {
public:
    uint32_t VertexCount() const { return static_cast<uint32_t>(mesh_.positions.size()); }
    uint32_t Vertex(Vec3 position, Vec3 normal, Vec2 uv);
    Vec3 Position(uint32_t index) const { return mesh_.positions[index]; }
    void Triangle(uint32_t a, uint32_t b, uint32_t c);
    // Two triangles a-b-c and a-c-d.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
    // A triangle or quad whose corners go round it in either direction, wound so that it faces
    // `normal`. Triangles of no area (two corners at a pole) are left out.
    void TriangleFacing(uint32_t a, uint32_t b, uint32_t c, Vec3 normal);
    void QuadFacing(uint32_t a, uint32_t b, uint32_t c, uint32_t d, Vec3 normal);
    // A flat quad of four new vertices facing `normal`, corners in order around it, with UVs
    // (0,0) (1,0) (1,1) (0,1) at p0..p3.
    void Quad(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, Vec3 normal);
    // Ends the current submesh (material slot) and starts the next one.
    void NextSubmesh();
    std::shared_ptr<Mesh> Build(std::string name);

private:
    Mesh mesh_;
    uint32_t submeshStart_ = 0;
};

}  // namespace Engine
