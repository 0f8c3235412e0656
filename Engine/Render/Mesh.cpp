#include "Engine/Render/Mesh.h"

#include <glm/geometric.hpp>

namespace Engine {

// Each vertex gets the area-weighted sum of the faces it belongs to, so vertices shared between
// faces shade smoothly and split vertices (hard edges) keep their own face's normal.
void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), Vec3(0.0f));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        const Vec3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vec3& n : normals) {
        const float length = glm::length(n);
        n = length > 0.0f ? n / length : Vec3(0.0f, 1.0f, 0.0f);
    }
    ++version;
}

Vec3 Mesh::BoundsMin() const {
    if (positions.empty()) return Vec3(0.0f);
    Vec3 result = positions.front();
    for (const Vec3& p : positions) result = glm::min(result, p);
    return result;
}

Vec3 Mesh::BoundsMax() const {
    if (positions.empty()) return Vec3(0.0f);
    Vec3 result = positions.front();
    for (const Vec3& p : positions) result = glm::max(result, p);
    return result;
}

}  // namespace Engine
