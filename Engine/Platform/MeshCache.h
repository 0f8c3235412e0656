#pragma once
// GPU copies of the render model's meshes: one vertex array per mesh, uploaded the first time the
// mesh is drawn and again whenever its `version` moves on. Entries whose mesh is gone are freed
// by Sweep().
//
//   const GpuMesh* gpu = meshes.Get(renderer->mesh);
//   if (gpu) { gl::BindVertexArray(gpu->vao); gl::DrawElements(...); }
#include <GL/glcorearb.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Engine/Render/Mesh.h"

namespace Engine::Platform {

struct GpuMesh {
    GLuint vao = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    uint64_t version = 0;
    uint32_t indexCount = 0;
    // Most triangles wind clockwise seen from outside (against their normals): front faces are
    // then the clockwise ones.
    bool clockwise = false;
    Vec3 boundsMin{0.0f};  // local space
    Vec3 boundsMax{0.0f};
    std::weak_ptr<Mesh> source;
};

class MeshCache {
public:
    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // The uploaded mesh, or nullptr for an empty or broken one.
    const GpuMesh* Get(const std::shared_ptr<Mesh>& mesh);
    void Sweep();

private:
    void Upload(const Mesh& mesh, GpuMesh& gpu);
    static void Free(GpuMesh& gpu);

    std::unordered_map<const Mesh*, GpuMesh> entries_;
    // Reused upload buffers.
    std::vector<float> vertices_;
    std::vector<Vec3> normals_;
    std::vector<Vec3> shellNormals_;
};

}  // namespace Engine::Platform
