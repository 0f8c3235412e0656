#pragma once
// Streams textured, coloured triangles in one buffer and draws them with as few calls as the
// textures allow: sprites, world text, particles, trails and the whole interface go through it.
//
//   batch.Begin(viewProj);
//   batch.SetTexture(atlasTexture, /*distanceField=*/true);  // flushes when it changes
//   batch.SetEdge(GlyphAtlas::EdgeFor(outline));              // glyphs: where the field is cut
//   batch.Quad(corners, uvs, color);                         // lower left, upper left, upper right, lower right
//   batch.Flush();                                           // before changing GL state
#include <GL/glcorearb.h>

#include <vector>

#include "Engine/Math/Color.h"
#include "Engine/Math/Math.h"

namespace Engine::Platform {

class ShaderProgram;

struct QuadVertex {
    Vec3 position;
    float edge;  // distance-field textures only
    Vec2 uv;
    Color color;
};

class QuadBatch {
public:
    explicit QuadBatch(ShaderProgram& program) : program_(program) {}
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    void Begin(const Mat4& viewProj);
    void SetTexture(GLuint texture, bool distanceField = false);
    // For distance-field textures: the field value where the shape begins, for the quads added
    // from now on (0.5: the glyph itself; lower: the glyph grown, for outlines).
    void SetEdge(float edge) { edge_ = edge; }
    void Quad(const Vec3 corners[4], const Vec2 uvs[4], Color color);
    void Quad(const Vec3 corners[4], const Vec2 uvs[4], const Color colors[4]);
    // An axis-aligned rectangle in the x-y plane (interface pixels).
    void Rect(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color color);
    void Flush();

private:
    ShaderProgram& program_;
    std::vector<QuadVertex> vertices_;
    GLuint vao_ = 0;
    GLuint buffer_ = 0;
    size_t bufferCapacity_ = 0;  // vertices
    GLuint texture_ = 0;
    bool distanceField_ = false;
    float edge_ = 0.5f;
    Mat4 viewProj_{1.0f};
};

}  // namespace Engine::Platform
