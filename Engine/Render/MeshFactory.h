#pragma once
// Meshes made in code for the game's low-poly look: boxes with bevelled edges, cylinders, tubes,
// tori, cones, spheres and flat quads, each with outward normals and 0..1 UVs, centred on the
// origin (round shapes stand on the y axis).
//
//   auto cell = MeshFactory::RoundedBox({1, 0.3f, 1}, 0.08f, 3);
//   auto dial = MeshFactory::Cylinder(0.6f, 0.1f, 24);
//   auto safe = MeshFactory::Merge({{body, Mat4(1)}, {door, doorPose, 1}}, "Safe");  // two slots
//
// `segments` is the number of steps around a full circle (RoundedBox: over each quarter-round
// edge). Curved surfaces share vertices and shade smoothly; Faceted() gives any mesh flat facets.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Render/Mesh.h"

namespace Engine::MeshFactory {

std::shared_ptr<Mesh> Box(Vec3 size);
std::shared_ptr<Mesh> RoundedBox(Vec3 size, float radius, int segments);
std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments);
// A thick ring: a cylinder with a round hole, walls inside and out, flat top and bottom.
std::shared_ptr<Mesh> Tube(float innerRadius, float outerRadius, float height, int segments);
// Around the y axis in the x-z plane.
std::shared_ptr<Mesh> Torus(float majorRadius, float minorRadius, int majorSegments, int minorSegments);
// Base at -height/2, tip at +height/2.
std::shared_ptr<Mesh> Cone(float radius, float height, int segments);
std::shared_ptr<Mesh> Sphere(float radius, int segments);
// In the x-y plane, facing -z (towards a camera that looks along +z); u runs along +x.
std::shared_ptr<Mesh> Quad(float width, float height);
// In the x-z plane, facing up; u runs along +x, v along +z.
std::shared_ptr<Mesh> Plane(float width, float depth);

// The same surface with every triangle's own three vertices and its face normal.
std::shared_ptr<Mesh> Faceted(const Mesh& mesh);

// One piece of a merged mesh: its submesh k draws with material slot `slot` + k.
struct MeshPart {
    std::shared_ptr<const Mesh> mesh;
    Mat4 transform{1.0f};
    int slot = 0;
};
// Every part moved by its transform into one mesh, with one submesh per material slot.
std::shared_ptr<Mesh> Merge(const std::vector<MeshPart>& parts, std::string name);

}  // namespace Engine::MeshFactory
