#pragma once
// One linked GLSL program. Sources are written once; the context's header (gl::ShaderHeader) and
// the variant's #defines go in front of them, so "Lit" and "Clipped" share one body.
//
//   ShaderProgram lit;
//   lit.Build("Lit", vertexBody, fragmentBody, "#define LIT\n");
//   lit.Use();
//   lit.Set("uColor", Vec4(1, 0, 0, 1));
//
// Uniform names are string literals: their locations are looked up once per literal and kept.
#include <GL/glcorearb.h>

#include <string>
#include <unordered_map>

#include "Engine/Math/Math.h"

namespace Engine::Platform {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // False (with the compiler's log) when a stage does not compile or the program not link.
    bool Build(const std::string& name, const char* vertexBody, const char* fragmentBody,
               const std::string& defines = {});
    bool Valid() const { return program_ != 0; }
    void Use() const;

    void Set(const char* uniform, int value);
    void Set(const char* uniform, float value);
    void Set(const char* uniform, Vec2 value);
    void Set(const char* uniform, Vec3 value);
    void Set(const char* uniform, Vec4 value);
    void Set(const char* uniform, const glm::mat3& value);
    void Set(const char* uniform, const Mat4& value);

private:
    GLint Location(const char* uniform);
    GLuint Compile(GLenum stage, const char* body, const std::string& defines);

    std::string name_;
    GLuint program_ = 0;
    std::unordered_map<const char*, GLint> locations_;  // keyed by the literal's address
};

}  // namespace Engine::Platform
