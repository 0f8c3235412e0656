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
// A caller that sets the same few uniforms on every draw resolves them once into slots and sets
// them by location, with no lookup at all:
//
//   static constexpr std::array<const char*, 2> names = {"uModel", "uColor"};
//   if (!lit.Resolved()) lit.Resolve(names);
//   lit.Set(lit.At(1), Vec4(1, 0, 0, 1));
#include <GL/glcorearb.h>

#include <span>
#include <string>
#include <unordered_map>
#include <vector>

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

    // Slots: the locations of `names`, in their order (-1 for a name the program lacks, which
    // GL ignores when set).
    void Resolve(std::span<const char* const> names);
    bool Resolved() const { return !slots_.empty(); }
    GLint At(size_t slot) const { return slot < slots_.size() ? slots_[slot] : -1; }
    void Set(GLint location, int value);
    void Set(GLint location, float value);
    void Set(GLint location, Vec2 value);
    void Set(GLint location, Vec3 value);
    void Set(GLint location, Vec4 value);
    void Set(GLint location, const glm::mat3& value);
    void Set(GLint location, const Mat4& value);

    // Which set of values shared by many draws the program holds now: its user counts them and
    // sets them again only when this differs.
    uint64_t sharedStamp = 0;

private:
    GLint Location(const char* uniform);
    GLuint Compile(GLenum stage, const char* body, const std::string& defines);

    std::string name_;
    GLuint program_ = 0;
    std::unordered_map<const char*, GLint> locations_;  // keyed by the literal's address
    std::vector<GLint> slots_;
};

}  // namespace Engine::Platform
