/*
 * Declares one global function pointer for each entry of a single macro list, together with the
 * profile choice and the queries around it. The list is expanded here into extern declarations and
 * in the source file into definitions and lookups, so one added entry yields all three and they
 * cannot drift apart. The order of use is fixed: make a context current, call Load, check its
 * result, then call through the pointers. Pointers and profile are shared by the whole process
 * without locking, so a second Load replaces them for everyone.
 */
#pragma once
// Our own small OpenGL loader: the functions the renderer uses, fetched once through
// SDL_GL_GetProcAddress after the context exists. They live in namespace gl without their "gl"
// prefix, so they never clash with a system libGL:
//
//   if (!gl::Load(gl::Profile::Core)) return false;
//   gl::ClearColor(0, 0, 0, 1);
//   gl::Clear(GL_COLOR_BUFFER_BIT);
//
// The same calls serve a desktop 3.3 core context and an ES 3.0 context; only the shader header
// differs (gl::ShaderHeader()).
#include <GL/glcorearb.h>

#include <string>

// X(TYPE, Name): the typedef PFNGL<TYPE>PROC and the function "gl<Name>".
#define SB_GL_FUNCTIONS(X)                                                                     \
    X(ACTIVETEXTURE, ActiveTexture)                                                            \
    X(ATTACHSHADER, AttachShader)                                                              \
    X(BINDBUFFER, BindBuffer)                                                                  \
    X(BINDFRAMEBUFFER, BindFramebuffer)                                                        \
    X(BINDRENDERBUFFER, BindRenderbuffer)                                                      \
    X(BLITFRAMEBUFFER, BlitFramebuffer)                                                        \
    X(BINDTEXTURE, BindTexture)                                                                \
    X(BINDVERTEXARRAY, BindVertexArray)                                                        \
    X(BLENDFUNCSEPARATE, BlendFuncSeparate)                                                    \
    X(BUFFERDATA, BufferData)                                                                  \
    X(BUFFERSUBDATA, BufferSubData)                                                            \
    X(CHECKFRAMEBUFFERSTATUS, CheckFramebufferStatus)                                          \
    X(CLEAR, Clear)                                                                            \
    X(CLEARCOLOR, ClearColor)                                                                  \
    X(COLORMASK, ColorMask)                                                                    \
    X(COMPILESHADER, CompileShader)                                                            \
    X(CREATEPROGRAM, CreateProgram)                                                            \
    X(CREATESHADER, CreateShader)                                                              \
    X(CULLFACE, CullFace)                                                                      \
    X(DELETEBUFFERS, DeleteBuffers)                                                            \
    X(DELETEFRAMEBUFFERS, DeleteFramebuffers)                                                  \
    X(DELETEPROGRAM, DeleteProgram)                                                            \
    X(DELETERENDERBUFFERS, DeleteRenderbuffers)                                                \
    X(DELETESHADER, DeleteShader)                                                              \
    X(DELETETEXTURES, DeleteTextures)                                                          \
    X(DELETEVERTEXARRAYS, DeleteVertexArrays)                                                  \
    X(DETACHSHADER, DetachShader)                                                              \
    X(DEPTHFUNC, DepthFunc)                                                                    \
    X(DEPTHMASK, DepthMask)                                                                    \
    X(DISABLE, Disable)                                                                        \
    X(DRAWARRAYS, DrawArrays)                                                                  \
    X(DRAWBUFFERS, DrawBuffers)                                                                \
    X(DRAWELEMENTS, DrawElements)                                                              \
    X(ENABLE, Enable)                                                                          \
    X(ENABLEVERTEXATTRIBARRAY, EnableVertexAttribArray)                                        \
    X(FINISH, Finish)                                                                          \
    X(FRAMEBUFFERRENDERBUFFER, FramebufferRenderbuffer)                                        \
    X(FRAMEBUFFERTEXTURE2D, FramebufferTexture2D)                                              \
    X(FRONTFACE, FrontFace)                                                                    \
    X(GENBUFFERS, GenBuffers)                                                                  \
    X(GENERATEMIPMAP, GenerateMipmap)                                                          \
    X(GENFRAMEBUFFERS, GenFramebuffers)                                                        \
    X(GENRENDERBUFFERS, GenRenderbuffers)                                                      \
    X(GENTEXTURES, GenTextures)                                                                \
    X(GENVERTEXARRAYS, GenVertexArrays)                                                        \
    X(GETERROR, GetError)                                                                      \
    X(GETINTEGERV, GetIntegerv)                                                                \
    X(GETPROGRAMINFOLOG, GetProgramInfoLog)                                                    \
    X(GETPROGRAMIV, GetProgramiv)                                                              \
    X(GETSHADERINFOLOG, GetShaderInfoLog)                                                      \
    X(GETSHADERIV, GetShaderiv)                                                                \
    X(GETSTRING, GetString)                                                                    \
    X(GETUNIFORMLOCATION, GetUniformLocation)                                                  \
    X(LINKPROGRAM, LinkProgram)                                                                \
    X(PIXELSTOREI, PixelStorei)                                                                \
    X(POLYGONOFFSET, PolygonOffset)                                                            \
    X(READBUFFER, ReadBuffer)                                                                  \
    X(READPIXELS, ReadPixels)                                                                  \
    X(RENDERBUFFERSTORAGEMULTISAMPLE, RenderbufferStorageMultisample)                          \
    X(SCISSOR, Scissor)                                                                        \
    X(SHADERSOURCE, ShaderSource)                                                              \
    X(TEXIMAGE2D, TexImage2D)                                                                  \
    X(TEXPARAMETERI, TexParameteri)                                                            \
    X(TEXSUBIMAGE2D, TexSubImage2D)                                                            \
    X(UNIFORM1F, Uniform1f)                                                                    \
    X(UNIFORM1I, Uniform1i)                                                                    \
    X(UNIFORM2F, Uniform2f)                                                                    \
    X(UNIFORM3F, Uniform3f)                                                                    \
    X(UNIFORM4F, Uniform4f)                                                                    \
    X(UNIFORMMATRIX3FV, UniformMatrix3fv)                                                      \
    X(UNIFORMMATRIX4FV, UniformMatrix4fv)                                                      \
    X(USEPROGRAM, UseProgram)                                                                  \
    X(VERTEXATTRIBPOINTER, VertexAttribPointer)                                                \
    X(VIEWPORT, Viewport)

namespace Engine::Platform::gl {

// The caller of Load picks this; it is not detected from the context. Load stores the value and
// looks up the same names for both profiles, so within the loader it matters only to ShaderHeader,
// where Es selects the "#version 300 es" text and any other value the "#version 330 core" text. A
// profile that disagrees with the context can therefore load without complaint and show up later,
// when shaders are compiled under the wrong header. A third profile would get the Core header
// until ShaderHeader gains a branch for it.
enum class Profile { Core, Es };

// Turns a list entry into one declaration: X(CLEAR, Clear) becomes extern PFNGLCLEARPROC Clear.
// The first argument is upper case because it is pasted into the name of a typedef from
// glcorearb.h; the second keeps GL's own capitals because Load makes the lookup string "glClear"
// from it. A misspelt type fails to compile, while a misspelt name compiles and is noticed only at
// run time, as a lookup for a function that does not exist.
#define SB_GL_DECLARE(type, name) extern PFNGL##type##PROC name;
SB_GL_FUNCTIONS(SB_GL_DECLARE)
#undef SB_GL_DECLARE

// Fetches every function of the list for the current context; false (with the missing name
// logged) when one is absent.
bool Load(Profile profile);
// Optional functions, null where the context lacks them.
using ReleaseShaderCompilerFunction = void (*)();
// Stands outside the list so that its absence neither logs an error nor makes Load fail. Load
// assigns it anew on each call, and since nothing reports a null, each use needs its own test: if
// (gl::ReleaseShaderCompiler) gl::ReleaseShaderCompiler().
extern ReleaseShaderCompilerFunction ReleaseShaderCompiler;
// Gives the profile passed to the latest Load, or Core if Load has not run. It is stored before
// the lookups start, so it changes even when Load returns false: it tells what was asked for, not
// whether the functions were found.
Profile CurrentProfile();
// "#version 330 core" or "#version 300 es" with default precisions, ending in a newline.
const char* ShaderHeader();
// The GL_RENDERER and GL_VERSION strings, for the log.
std::string Describe();

}  // namespace Engine::Platform::gl
