/*
 * Turns meshes into GPU vertex and index buffers and keeps them until the source mesh is gone. A
 * lookup goes by address, then by shared ownership, then by version; on a mismatch the mesh is
 * interleaved again, uploaded, and given its bounds and winding. The scratch vectors are shared
 * between uploads, so their contents belong to one mesh at a time. Lookup, sweep and destruction
 * can all issue GL calls and need the owning context to be current.
 */
#include "Engine/Platform/MeshCache.h"

#include <functional>

#include "Engine/Log/Log.h"
#include "Engine/Platform/GlLoader.h"

namespace Engine::Platform {

namespace {

// Interleaved: position 3, normal 3, uv 2, colour 4, shell normal 3.
constexpr int FloatsPerVertex = 15;

// Neither side orders before the other exactly when both share one control block. That holds even
// after the old mesh has expired, and the empty weak pointer of a fresh entry never matches a live
// mesh.
bool SameMesh(const std::weak_ptr<Mesh>& a, const std::shared_ptr<Mesh>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

// Compares the winding of each triangle with the normals it was given.
bool WindsClockwise(const Mesh& mesh) {
    // Without one normal per vertex there is nothing to compare with, and the mesh counts as
    // counter-clockwise.
    if (mesh.normals.size() != mesh.positions.size()) return false;
    float agreement = 0.0f;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        const Vec3 face = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
        // One vote per triangle whatever its area; a degenerate one votes +1. If 7 of 12 triangles
        // disagree, the total is 5 - 7 = -2 and the mesh is clockwise; a tie is not.
        agreement += glm::dot(face, mesh.normals[a] + mesh.normals[b] + mesh.normals[c]) >= 0.0f ? 1.0f : -1.0f;
    }
    return agreement < 0.0f;
}

// The direction an outline shell pushes each vertex: the mean of the normals of every vertex at
// the same place, so that a box with sharp edges still gets a closed shell.
void ShellNormals(const Mesh& mesh, const std::vector<Vec3>& normals, std::vector<Vec3>& out) {
    struct PositionHash {
        size_t operator()(const Vec3& p) const {
            const std::hash<float> h;
            return h(p.x) ^ (h(p.y) * 31) ^ (h(p.z) * 1009);
        }
    };
    std::unordered_map<Vec3, Vec3, PositionHash> sums;
    for (size_t i = 0; i < mesh.positions.size(); ++i) sums[mesh.positions[i]] += normals[i];
    out.resize(mesh.positions.size());
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        const Vec3 sum = sums[mesh.positions[i]];
        // At a box corner (1,0,0), (0,1,0) and (0,0,1) sum to (1,1,1), giving about 0.58 on each
        // axis. Normals that cancel out leave no direction to normalise, so each vertex keeps its
        // own.
        out[i] = glm::length(sum) > 1e-6f ? glm::normalize(sum) : normals[i];
    }
}

}  // namespace

MeshCache::~MeshCache() {
    for (auto& [mesh, gpu] : entries_) Free(gpu);
}

// Also resets the entry, so a second call does nothing and the next Upload sees no vertex array
// and generates new objects.
void MeshCache::Free(GpuMesh& gpu) {
    if (gpu.vao) gl::DeleteVertexArrays(1, &gpu.vao);
    if (gpu.vertexBuffer) gl::DeleteBuffers(1, &gpu.vertexBuffer);
    if (gpu.indexBuffer) gl::DeleteBuffers(1, &gpu.indexBuffer);
    gpu = {};
}

const GpuMesh* MeshCache::Get(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh || mesh->positions.empty() || mesh->indices.empty()) return nullptr;
    // Map nodes stay put when other entries are added, so a returned pointer holds until this
    // entry is erased.
    GpuMesh& gpu = entries_[mesh.get()];
    // A new mesh may sit at the address of one that is gone: the weak pointer tells them apart.
    if (!SameMesh(gpu.source, mesh)) {
        Free(gpu);
        gpu.source = mesh;
    }
    if (gpu.vao == 0 || gpu.version != mesh->version) Upload(*mesh, gpu);
    return gpu.indexCount ? &gpu : nullptr;
}

void MeshCache::Upload(const Mesh& mesh, GpuMesh& gpu) {
    const size_t count = mesh.positions.size();
    // Checked before any GL call, because drawing with an index past the buffer is undefined. The
    // zero count makes Get return nullptr.
    for (uint32_t index : mesh.indices) {
        if (index >= count) {
            Log::Warning("mesh \"{}\" has an index past its {} vertices; not drawn", mesh.name, count);
            gpu.version = mesh.version;
            gpu.indexCount = 0;
            return;
        }
    }
    const bool hasNormals = mesh.normals.size() == count;
    normals_.assign(count, Vec3(0, 1, 0));
    if (hasNormals) normals_ = mesh.normals;
    ShellNormals(mesh, normals_, shellNormals_);
    const bool hasUvs = mesh.uvs.size() == count;
    const bool hasColors = mesh.colors.size() == count;
    vertices_.resize(count * FloatsPerVertex);
    gpu.boundsMin = gpu.boundsMax = mesh.positions[0];
    for (size_t i = 0; i < count; ++i) {
        float* v = &vertices_[i * FloatsPerVertex];
        const Vec3 p = mesh.positions[i];
        gpu.boundsMin = glm::min(gpu.boundsMin, p);
        gpu.boundsMax = glm::max(gpu.boundsMax, p);
        const Vec3 n = normals_[i], s = shellNormals_[i];
        const Vec2 uv = hasUvs ? mesh.uvs[i] : Vec2(0);
        const Color c = hasColors ? mesh.colors[i] : Color::White();
        const float values[FloatsPerVertex] = {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, c.r, c.g, c.b, c.a,
                                                   s.x, s.y, s.z};
        std::copy(values, values + FloatsPerVertex, v);
    }

    if (!gpu.vao) {
        gl::GenVertexArrays(1, &gpu.vao);
        gl::GenBuffers(1, &gpu.vertexBuffer);
        gl::GenBuffers(1, &gpu.indexBuffer);
        gl::BindVertexArray(gpu.vao);
        gl::BindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
        gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
        // The stride is 15 * 4 = 60 bytes; the five attributes start at floats 0, 3, 6, 8 and 12.
        // Sizes and locations must match both the packing above and the shader inputs.
        const GLsizei stride = FloatsPerVertex * sizeof(float);
        const int sizes[] = {3, 3, 2, 4, 3};
        size_t offset = 0;
        for (GLuint attribute = 0; attribute < 5; ++attribute) {
            gl::EnableVertexAttribArray(attribute);
            gl::VertexAttribPointer(attribute, sizes[attribute], GL_FLOAT, GL_FALSE, stride,
                                    reinterpret_cast<const void*>(offset * sizeof(float)));
            offset += sizes[attribute];
        }
    } else {
        gl::BindVertexArray(gpu.vao);
        // Only the vertex buffer needs binding again: the vertex array remembers its index buffer,
        // but not the GL_ARRAY_BUFFER binding.
        gl::BindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    }
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
                   GL_STATIC_DRAW);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                   mesh.indices.data(), GL_STATIC_DRAW);
    // Unbound so that a later index-buffer binding cannot replace the one stored in this vertex
    // array.
    gl::BindVertexArray(0);
    gpu.version = mesh.version;
    gpu.indexCount = static_cast<uint32_t>(mesh.indices.size());
    gpu.clockwise = WindsClockwise(mesh);
}

void MeshCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired()) {
            Free(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Engine::Platform
