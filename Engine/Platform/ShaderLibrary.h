#pragma once
// The renderer's shaders, built once when the context exists. Materials name them ("Lit",
// "Unlit", "Outline", "Clipped"); an unknown name draws as "Lit".
//
//   ShaderLibrary shaders;
//   if (!shaders.Build()) ...;
//   ShaderProgram& p = shaders.ForMaterial("Clipped");
//
// Mesh programs share the attribute locations 0 position, 1 normal, 2 uv, 3 colour; the quad
// program (sprites, text, particles, interface) uses 0, 2 and 3.
#include <string_view>

#include "Engine/Platform/ShaderProgram.h"

namespace Engine::Platform {

enum class MeshShader { Lit, Unlit, Outline, Clipped };

class ShaderLibrary {
public:
    bool Build();

    static MeshShader Classify(std::string_view materialShader);
    ShaderProgram& Mesh(MeshShader shader);
    // Depth only, for the shadow map; the clipped variant cuts at the same plane.
    ShaderProgram& ShadowDepth(bool clipped) { return clipped ? shadowClipped_ : shadow_; }
    // Textured, vertex-coloured triangles in any space (uViewProj).
    ShaderProgram& Quads() { return quads_; }

private:
    ShaderProgram lit_, unlit_, outline_, clipped_;
    ShaderProgram shadow_, shadowClipped_;
    ShaderProgram quads_;
};

}  // namespace Engine::Platform
