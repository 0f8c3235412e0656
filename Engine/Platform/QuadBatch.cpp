/*
 * Collects quads as triangles on the CPU and sends them to GL in one draw per Flush. Texture,
 * field mode and matrix apply to the whole pending batch, while edge and colour travel with each
 * vertex and may vary inside it. Begin has to come before the first Flush, since it creates the GL
 * objects, and it discards anything still pending. Blend, depth and cull state are left to the
 * caller.
 */
#include "Engine/Platform/QuadBatch.h"

#include <cstddef>

#include "Engine/Platform/GlLoader.h"
#include "Engine/Platform/ShaderProgram.h"

namespace Engine::Platform {

QuadBatch::~QuadBatch() {
    if (vao_) gl::DeleteVertexArrays(1, &vao_);
    if (buffer_) gl::DeleteBuffers(1, &buffer_);
}

void QuadBatch::Begin(const Mat4& viewProj) {
    vertices_.clear();
    viewProj_ = viewProj;
    texture_ = 0;
    edge_ = 0.5f;
    if (!vao_) {
        // The vertex array records the layout against this buffer's name, so Flush can replace the
        // buffer's store without describing the attributes again.
        gl::GenVertexArrays(1, &vao_);
        gl::GenBuffers(1, &buffer_);
        gl::BindVertexArray(vao_);
        gl::BindBuffer(GL_ARRAY_BUFFER, buffer_);
        const GLsizei stride = sizeof(QuadVertex);
        gl::EnableVertexAttribArray(0);
        gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<const void*>(offsetof(QuadVertex, position)));
        gl::EnableVertexAttribArray(1);
        gl::VertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(QuadVertex, edge)));
        gl::EnableVertexAttribArray(2);
        gl::VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(QuadVertex, uv)));
        gl::EnableVertexAttribArray(3);
        gl::VertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<const void*>(offsetof(QuadVertex, color)));
        gl::BindVertexArray(0);
    }
}

void QuadBatch::SetTexture(GLuint texture, bool distanceField) {
    // A change of mode alone also ends the batch, because the shader gets it as a uniform for the
    // whole draw.
    if (texture == texture_ && distanceField == distanceField_) return;
    Flush();
    texture_ = texture;
    distanceField_ = distanceField;
}

void QuadBatch::Quad(const Vec3 c[4], const Vec2 uv[4], Color color) {
    const Color colors[4] = {color, color, color, color};
    Quad(c, uv, colors);
}

void QuadBatch::Quad(const Vec3 c[4], const Vec2 uv[4], const Color colors[4]) {
    // Two triangles sharing the diagonal 0-2, so the corners must go round the quad in order. Ten
    // quads make 60 vertices.
    static constexpr int Order[6] = {0, 1, 2, 0, 2, 3};
    for (int i : Order) vertices_.push_back({c[i], edge_, uv[i], colors[i]});
}

void QuadBatch::Rect(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color color) {
    const Vec3 corners[4] = {{min.x, min.y, 0}, {min.x, max.y, 0}, {max.x, max.y, 0}, {max.x, min.y, 0}};
    const Vec2 uvs[4] = {{uvMin.x, uvMin.y}, {uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}};
    Quad(corners, uvs, color);
}

void QuadBatch::Flush() {
    if (vertices_.empty()) return;
    program_.Use();
    program_.Set("uViewProj", viewProj_);
    program_.Set("uDistanceField", distanceField_ ? 1 : 0);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, texture_);
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, buffer_);
    const GLsizeiptr bytes = static_cast<GLsizeiptr>(vertices_.size() * sizeof(QuadVertex));
    // A fresh store for every flush, so the driver never waits for the previous draw.
    if (vertices_.size() > bufferCapacity_) bufferCapacity_ = vertices_.size() * 2;
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferCapacity_ * sizeof(QuadVertex)), nullptr,
                   GL_STREAM_DRAW);
    gl::BufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices_.data());
    gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    gl::BindVertexArray(0);
    // Texture, mode and edge stay set, so quads added next continue with them.
    vertices_.clear();
}

}  // namespace Engine::Platform
