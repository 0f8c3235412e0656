#pragma once
// The renderer's shaders, built once when the context exists. Materials name them ("Lit",
// "Unlit", "Outline", "Clipped"); an unknown name draws as "Lit".
//
//   ShaderLibrary shaders;
//   if (!shaders.Build()) ...;
//   ShaderProgram& p = shaders.Mesh(ShaderLibrary::Classify("Clipped"), ShadowQuality::Soft);
//
// Mesh programs share the attribute locations 0 position, 1 normal, 2 uv, 3 colour, 4 shell
// normal; the quad program (sprites, text, particles, interface) uses 0 position, 1 edge, 2 uv
// and 3 colour.
#include <array>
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

    static MeshShader Classify(std::string_view materialShader);
    // Unlit and Outline ignore the shadow quality.
    ShaderProgram& Mesh(MeshShader shader, ShadowQuality shadows);
    static constexpr int MeshProgramCount = 2 * ShadowQualityCount + 2;
    std::array<ShaderProgram*, MeshProgramCount> MeshPrograms();
    // Depth only, for the shadow map; the clipped variant cuts at the same plane.
    ShaderProgram& ShadowDepth(bool clipped) { return clipped ? shadowClipped_ : shadow_; }
    // Textured, vertex-coloured triangles in any space (uViewProj).
    ShaderProgram& Quads() { return quads_; }

private:
    ShaderProgram lit_[ShadowQualityCount], clipped_[ShadowQualityCount];
    ShaderProgram unlit_, outline_;
    ShaderProgram shadow_, shadowClipped_;
    ShaderProgram quads_;
};

}  // namespace Engine::Platform
