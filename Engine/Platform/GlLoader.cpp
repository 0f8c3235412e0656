/*
 * Defines the listed function pointers, fills them through SDL and remembers the requested
 * profile. Load must run with a context current before anything calls through the pointers, which
 * start null. The remembered profile then selects the text that ShaderHeader returns.
 */
#include "Engine/Platform/GlLoader.h"

#include <SDL.h>

#include "Engine/Log/Log.h"

namespace Engine::Platform::gl {

#define SB_GL_DEFINE(type, name) PFNGL##type##PROC name = nullptr;
SB_GL_FUNCTIONS(SB_GL_DEFINE)
#undef SB_GL_DEFINE
ReleaseShaderCompilerFunction ReleaseShaderCompiler = nullptr;

namespace {

Profile currentProfile = Profile::Core;

constexpr const char* CoreHeader = "#version 330 core\n";
// ES has no default float precision in fragment shaders, and none at all for shadow samplers.
constexpr const char* EsHeader =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2D;\n"
    "precision highp sampler2DShadow;\n";

}  // namespace

bool Load(Profile profile) {
    currentProfile = profile;
    // A missing function does not end the run, so one call logs each absent name.
    bool complete = true;
#define SB_GL_LOAD(type, name)                                                               \
    name = reinterpret_cast<PFNGL##type##PROC>(SDL_GL_GetProcAddress("gl" #name));          \
    if (!name) {                                                                             \
        Log::Error("OpenGL function gl" #name " is missing");                               \
        complete = false;                                                                    \
    }
    SB_GL_FUNCTIONS(SB_GL_LOAD)
#undef SB_GL_LOAD
    // A 3.3 desktop context need not have it (it came with 4.1); ES and WebGL always do.
    ReleaseShaderCompiler = reinterpret_cast<ReleaseShaderCompilerFunction>(SDL_GL_GetProcAddress("glReleaseShaderCompiler"));
    // ReleaseShaderCompiler has no say in this result; callers test it for null themselves.
    return complete;
}

Profile CurrentProfile() { return currentProfile; }

const char* ShaderHeader() { return currentProfile == Profile::Es ? EsHeader : CoreHeader; }

std::string Describe() {
    // GetString can give null, from which a std::string must not be built, hence the "?". It is
    // itself a loaded pointer, so Load comes first.
    auto text = [](GLenum name) {
        const GLubyte* s = GetString(name);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return text(GL_RENDERER) + ", " + text(GL_VERSION);
}

}  // namespace Engine::Platform::gl
