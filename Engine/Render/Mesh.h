#pragma once
// A triangle mesh with one index range per material slot ("submesh").
//
//   auto mesh = std::make_shared<Mesh>();
//   mesh->positions = {...}; mesh->normals = {...}; mesh->indices = {...};
//   mesh->submeshes = {{0, 36}};     // slot 0 draws indices 0..35
//
// Meshes are made in code (MeshFactory.h has the shapes the game uses). `version` goes up with
// every change so the renderer re-uploads it. Triangles wind counter-clockwise seen from the side
// they face: cross(b - a, c - a) points along the outward normal.
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Math/Color.h"
#include "Engine/Math/Math.h"

namespace Engine {

struct Submesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

struct Mesh {
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;      // optional, one per position
    std::vector<Color> colors;  // optional vertex colours, multiplied with the material's
    std::vector<uint32_t> indices;
    std::vector<Submesh> submeshes;  // empty: one submesh of all indices
    uint64_t version = 1;

    int SubmeshCount() const { return submeshes.empty() ? 1 : static_cast<int>(submeshes.size()); }
    Submesh GetSubmesh(int i) const {
        return submeshes.empty() ? Submesh{0, static_cast<uint32_t>(indices.size())} : submeshes[i];
    }
    void RecalculateNormals();
    Vec3 BoundsMin() const;
    Vec3 BoundsMax() const;
};

}  // namespace Engine
