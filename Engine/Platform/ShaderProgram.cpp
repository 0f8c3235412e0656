/*
 * Turns a vertex and a fragment body into one linked GL program and sets its uniforms. Build
 * compiles both stages and links them, and keeps the program only when every step succeeds. The
 * setters by name find a location through a cache and hand it to the setters by location. GL
 * writes a uniform into the program in use, so Use must come before any Set, while Resolve needs
 * only a built program.
 */
#include "Engine/Platform/ShaderProgram.h"

#include <glm/gtc/type_ptr.hpp>

#include "Engine/Log/Log.h"
#include "Engine/Platform/GlLoader.h"

namespace Engine::Platform {

ShaderProgram::~ShaderProgram() {
    if (program_) gl::DeleteProgram(program_);
}

GLuint ShaderProgram::Compile(GLenum stage, const char* body, const std::string& defines) {
    // GL reads the three strings as one text, so the defines have to stand before the body that
    // tests them.
    const char* parts[] = {gl::ShaderHeader(), defines.c_str(), body};
    GLuint shader = gl::CreateShader(stage);
    gl::ShaderSource(shader, 3, parts, nullptr);
    gl::CompileShader(shader);
    GLint ok = 0;
    gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl::GetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error("shader {} ({}) does not compile: {}", name_,
                   stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
        gl::DeleteShader(shader);
        return 0;
    }
    return shader;
}

bool ShaderProgram::Build(const std::string& name, const char* vertexBody, const char* fragmentBody,
                          const std::string& defines) {
    name_ = name;
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexBody, defines);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentBody, defines);
    // Both stages are compiled before this test, so one Build logs the errors of both; a stage
    // that did compile is deleted here.
    if (!vs || !fs) {
        if (vs) gl::DeleteShader(vs);
        if (fs) gl::DeleteShader(fs);
        return false;
    }
    GLuint program = gl::CreateProgram();
    gl::AttachShader(program, vs);
    gl::AttachShader(program, fs);
    gl::LinkProgram(program);
    // Detached, the stages' own compiled forms go now: the linked program keeps what it draws with.
    gl::DetachShader(program, vs);
    gl::DetachShader(program, fs);
    gl::DeleteShader(vs);
    gl::DeleteShader(fs);
    GLint ok = 0;
    gl::GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl::GetProgramInfoLog(program, sizeof log, nullptr, log);
        Log::Error("shader {} does not link: {}", name_, log);
        gl::DeleteProgram(program);
        return false;
    }
    program_ = program;
    // Locations belong to one link, so those of an earlier program are dropped; the new program's
    // uniforms start at their defaults, hence the stamp of 0.
    locations_.clear();
    slots_.clear();
    sharedStamp = 0;
    return true;
}

void ShaderProgram::Use() const { gl::UseProgram(program_); }

// The key is the pointer and not the text: a buffer refilled with another name would get the old
// name's location. The -1 of a missing uniform is kept too, so GL is asked once.
GLint ShaderProgram::Location(const char* uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    GLint location = gl::GetUniformLocation(program_, uniform);
    locations_.emplace(uniform, location);
    return location;
}

// Slot i belongs to names[i]; an empty list leaves Resolved() false.
void ShaderProgram::Resolve(std::span<const char* const> names) {
    slots_.clear();
    for (const char* name : names) slots_.push_back(Location(name));
}

void ShaderProgram::Set(const char* uniform, int value) { Set(Location(uniform), value); }
void ShaderProgram::Set(const char* uniform, float value) { Set(Location(uniform), value); }
void ShaderProgram::Set(const char* uniform, Vec2 v) { Set(Location(uniform), v); }
void ShaderProgram::Set(const char* uniform, Vec3 v) { Set(Location(uniform), v); }
void ShaderProgram::Set(const char* uniform, Vec4 v) { Set(Location(uniform), v); }
void ShaderProgram::Set(const char* uniform, const glm::mat3& m) { Set(Location(uniform), m); }
void ShaderProgram::Set(const char* uniform, const Mat4& m) { Set(Location(uniform), m); }

void ShaderProgram::Set(GLint location, int value) { gl::Uniform1i(location, value); }
void ShaderProgram::Set(GLint location, float value) { gl::Uniform1f(location, value); }
void ShaderProgram::Set(GLint location, Vec2 v) { gl::Uniform2f(location, v.x, v.y); }
void ShaderProgram::Set(GLint location, Vec3 v) { gl::Uniform3f(location, v.x, v.y, v.z); }
void ShaderProgram::Set(GLint location, Vec4 v) { gl::Uniform4f(location, v.x, v.y, v.z, v.w); }
// glm stores matrices by columns, as GL reads them, so nothing is transposed.
void ShaderProgram::Set(GLint location, const glm::mat3& m) {
    gl::UniformMatrix3fv(location, 1, GL_FALSE, glm::value_ptr(m));
}
void ShaderProgram::Set(GLint location, const Mat4& m) {
    gl::UniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace Engine::Platform
