#include "Engine/Platform/ShaderLibrary.h"

#include <string>

namespace Engine::Platform {

namespace {

// Every mesh shader: world position, normal, uv, colour and the shadow-map position. OUTLINE
// pushes the surface out along the shell normal (the normals at a vertex's place averaged, so
// sharp edges do not tear the shell open) to make the shell drawn behind the mesh.
constexpr const char* MeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec3 aShellNormal;

uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform float uOutlineWidth;

out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out vec4 vShadowPos;

void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 normal = normalize(uNormalMatrix * aNormal);
#ifdef OUTLINE
    world.xyz += normalize(uNormalMatrix * aShellNormal) * uOutlineWidth;
#endif
    vWorldPos = world.xyz;
    vNormal = normal;
    vUV = aUV;
    vColor = aColor;
    vShadowPos = uLightViewProj * world;
    gl_Position = uViewProj * world;
}
)";

// LIT: ambient plus one directional light with a soft highlight; SHADOWS_HARD / SHADOWS_SOFT add
// the shadow map with one tap or a PCF kernel. (Variants rather than uniforms: a software
// rasteriser runs both sides of a branch.)
// CLIPPED: discards what lies behind the plane uPlane (dot(n, p) + d < 0).
constexpr const char* MeshFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec4 vShadowPos;

uniform vec4 uColor;
uniform vec3 uEmission;
uniform sampler2D uTexture;
uniform vec4 uPlane;

uniform vec3 uLightDir;       // towards the light
uniform vec3 uLightColor;     // colour times intensity
uniform vec3 uAmbient;
uniform vec4 uCameraPos;      // w = 1: a position; w = 0: the direction towards the camera
uniform float uSmoothness;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;

out vec4 fragColor;

float Shadow(vec3 normal) {
#if defined(SHADOWS_HARD) || defined(SHADOWS_SOFT)
    vec3 p = vShadowPos.xyz / vShadowPos.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float slope = 1.0 - clamp(dot(normal, uLightDir), 0.0, 1.0);
    p.z -= 0.0015 + 0.004 * slope;
#ifdef SHADOWS_SOFT
    // Four bilinear comparisons a texel and a half apart: a soft edge about four texels wide at
    // the price of four taps.
    const float spread = 1.5;
    float lit = 0.25 * (texture(uShadowMap, vec3(p.xy + vec2(-spread, -spread) * uShadowTexel, p.z))
                      + texture(uShadowMap, vec3(p.xy + vec2(spread, -spread) * uShadowTexel, p.z))
                      + texture(uShadowMap, vec3(p.xy + vec2(-spread, spread) * uShadowTexel, p.z))
                      + texture(uShadowMap, vec3(p.xy + vec2(spread, spread) * uShadowTexel, p.z)));
#else
    float lit = texture(uShadowMap, p);
#endif
    return mix(1.0, lit, uShadowStrength);
#else
    return 1.0;
#endif
}

void main() {
#ifdef CLIPPED
    if (dot(uPlane.xyz, vWorldPos) + uPlane.w < 0.0) discard;
#endif
    vec4 base = uColor * texture(uTexture, vUV) * vColor;
#ifdef LIT
    vec3 normal = normalize(vNormal);
    if (!gl_FrontFacing) normal = -normal;  // the inside of a cut-open mesh
    float diffuse = max(dot(normal, uLightDir), 0.0);
    float shadow = Shadow(normal);
    vec3 toCamera = normalize(uCameraPos.xyz - vWorldPos * uCameraPos.w);
    vec3 halfway = normalize(uLightDir + toCamera);
    float shininess = mix(6.0, 80.0, uSmoothness);
    // Schlick's stand-in for pow(t, shininess): one division instead of a log and an exp.
    float t = max(dot(normal, halfway), 0.0);
    float highlight = t / (shininess - shininess * t + t) * uSmoothness * 0.6;
    vec3 rgb = base.rgb * (uAmbient + uLightColor * diffuse * shadow)
             + uLightColor * highlight * shadow * step(0.0, diffuse - 0.0001);
#else
    vec3 rgb = base.rgb;
#endif
    fragColor = vec4(rgb + uEmission, base.a);
}
)";

constexpr const char* ShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
out vec3 vWorldPos;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    gl_Position = uLightViewProj * world;
}
)";

constexpr const char* ShadowFragment = R"(
in vec3 vWorldPos;
uniform vec4 uPlane;
void main() {
#ifdef CLIPPED
    if (dot(uPlane.xyz, vWorldPos) + uPlane.w < 0.0) discard;
#endif
}
)";

// uDistanceField: the texture is the glyph atlas, a distance field in red; the glyph is what
// lies above the vertex's edge value, smoothed over about a pixel on screen. Colour comes from
// the vertices alone.
constexpr const char* QuadVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in float aEdge;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUV;
out vec4 vColor;
out float vEdge;
void main() {
    vUV = aUV;
    vColor = aColor;
    vEdge = aEdge;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

constexpr const char* QuadFragment = R"(
in vec2 vUV;
in vec4 vColor;
in float vEdge;
uniform sampler2D uTexture;
uniform int uDistanceField;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUV);
    float smoothing = max(fwidth(t.r), 0.001) * 0.7;
    if (uDistanceField != 0) t = vec4(1.0, 1.0, 1.0, smoothstep(vEdge - smoothing, vEdge + smoothing, t.r));
    fragColor = vColor * t;
    if (fragColor.a <= 0.002) discard;
}
)";

}  // namespace

bool ShaderLibrary::Build() {
    if (!quads_.Build("Quads", QuadVertex, QuadFragment)) return false;
    quads_.Use();
    quads_.Set("uTexture", 0);
    return true;
}

bool ShaderLibrary::BuildWorldProgram(int index) {
    static const char* const ShadowDefines[ShadowQualityCount] = {"", "#define SHADOWS_HARD\n",
                                                                  "#define SHADOWS_SOFT\n"};
    ShaderProgram* program = nullptr;
    bool ok = false;
    if (index < ShadowQualityCount) {
        program = &lit_[index];
        ok = program->Build("Lit", MeshVertex, MeshFragment, std::string("#define LIT\n") + ShadowDefines[index]);
    } else if (index < 2 * ShadowQualityCount) {
        program = &clipped_[index - ShadowQualityCount];
        ok = program->Build("Clipped", MeshVertex, MeshFragment,
                            std::string("#define LIT\n#define CLIPPED\n") + ShadowDefines[index - ShadowQualityCount]);
    } else if (index == 2 * ShadowQualityCount) {
        program = &unlit_;
        ok = program->Build("Unlit", MeshVertex, MeshFragment);
    } else if (index == 2 * ShadowQualityCount + 1) {
        program = &outline_;
        ok = program->Build("Outline", MeshVertex, MeshFragment, "#define OUTLINE\n");
    } else if (index == MeshProgramCount) {
        return shadow_.Build("ShadowDepth", ShadowVertex, ShadowFragment);
    } else {
        return shadowClipped_.Build("ShadowDepthClipped", ShadowVertex, ShadowFragment, "#define CLIPPED\n");
    }
    if (!ok) return false;
    // Texture units are fixed: 0 the material's picture, 1 the shadow map.
    program->Use();
    program->Set("uTexture", 0);
    program->Set("uShadowMap", 1);
    return true;
}

bool ShaderLibrary::BuildNext() {
    if (worldBuilt_ >= WorldProgramCount) return false;
    if (!BuildWorldProgram(worldBuilt_)) worldFailed_ = true;  // the program logged why
    ++worldBuilt_;
    return true;
}

bool ShaderLibrary::WorldReady() {
    while (BuildNext()) {
    }
    return !worldFailed_;
}

MeshShader ShaderLibrary::Classify(std::string_view name) {
    if (name == "Unlit") return MeshShader::Unlit;
    if (name == "Outline") return MeshShader::Outline;
    if (name == "Clipped") return MeshShader::Clipped;
    return MeshShader::Lit;
}

ShaderProgram& ShaderLibrary::Mesh(MeshShader shader, ShadowQuality shadows) {
    WorldReady();
    const int q = static_cast<int>(shadows);
    switch (shader) {
        case MeshShader::Unlit: return unlit_;
        case MeshShader::Outline: return outline_;
        case MeshShader::Clipped: return clipped_[q];
        case MeshShader::Lit: break;
    }
    return lit_[q];
}

std::array<ShaderProgram*, ShaderLibrary::MeshProgramCount> ShaderLibrary::MeshPrograms() {
    WorldReady();
    return {&lit_[0], &lit_[1], &lit_[2], &clipped_[0], &clipped_[1], &clipped_[2], &unlit_, &outline_};
}

}  // namespace Engine::Platform
