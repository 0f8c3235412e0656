#pragma once
// The renderer's shaders. Materials name them ("Lit", "Unlit", "Outline", "Clipped"); an
// unknown name draws as "Lit". Build() makes only the interface's program, so the first frame
// (the splash) waits for nothing else; the world's programs are built one at a time by
// BuildNext() while the loading screen shows, or all at once when the world is first drawn.
// Every linked program costs the driver a megabyte or more, so the ones for hard shadows, which
// no shipped scene asks for, are made only when one does.
//
//   ShaderLibrary shaders;
//   if (!shaders.Build()) ...;
//   while (shaders.BuildNext()) {}       // one per frame behind the loading bar
//   ShaderProgram& p = shaders.Mesh(ShaderLibrary::Classify("Clipped"), ShadowQuality::Soft);
//
// Mesh programs share the attribute locations 0 position, 1 normal, 2 uv, 3 colour, 4 shell
// normal; the quad program (sprites, text, particles, interface) uses 0 position, 1 edge, 2 uv
// and 3 colour.
#include <string_view>

#include "Engine/Platform/ShaderProgram.h"

namespace Engine::Platform {

enum class MeshShader { Lit, Unlit, Outline, Clipped };
// How lit shaders read the shadow map: not at all, one tap, or a soft kernel.
enum class ShadowQuality { None, Hard, Soft };
inline constexpr int ShadowQualityCount = 3;

class ShaderLibrary {
public:
    bool Build();
    // Builds the next world program not built yet; false when there is none left.
    bool BuildNext();
    // Every world program made up front built (and false, logged once, when one failed).
    bool WorldReady();

    static MeshShader Classify(std::string_view materialShader);
    // Unlit and Outline ignore the shadow quality; `moving` adds the moving casters' map to a
    // lit program with shadows.
    ShaderProgram& Mesh(MeshShader shader, ShadowQuality shadows, bool moving = false);
    // Depth only, for the shadow map; the clipped variant cuts at the same plane.
    ShaderProgram& ShadowDepth(bool clipped) { return World(MeshProgramCount + (clipped ? 1 : 0)); }
    // The moving casters' shadows laid over the still layer (a full-screen triangle).
    ShaderProgram& MovingShadows(ShadowQuality quality) {
        return World(MeshProgramCount + 2 + (quality == ShadowQuality::Soft ? 1 : 0));
    }
    // Textured, vertex-coloured triangles in any space (uViewProj).
    ShaderProgram& Quads() { return quads_; }

    static constexpr int MeshProgramCount = 2 * ShadowQualityCount + 2 + 4;
    static constexpr int WorldProgramCount = MeshProgramCount + 4;
    // World programs built so far (tests and the log).
    int WorldProgramsBuilt() const;

private:
    // Whether a world program is made up front (else on first use).
    static bool UpFront(int index);
    ShaderProgram& World(int index);
    bool BuildWorldProgram(int index);
    void Ensure(int index);

    int next_ = 0;  // the next world program BuildNext() looks at
    bool worldFailed_ = false;
    bool tried_[WorldProgramCount] = {};
    ShaderProgram mesh_[MeshProgramCount];
    ShaderProgram shadow_, shadowClipped_;
    ShaderProgram movingShadows_[2];  // hard, soft
    ShaderProgram quads_;
};

}  // namespace Engine::Platform
