#include "Engine/Platform/ShaderLibrary.h"

#include <string>

#include "Engine/Log/Log.h"
#include "Engine/Platform/GlLoader.h"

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

// The light a shadow map lets through at shadow-map position p (xy in the map, z the depth to
// compare): one bilinear comparison, or, SHADOWS_SOFT, four of them a texel and a half apart, a
// soft edge about four texels wide at the price of four taps.
constexpr const char* ShadowKernel = R"(
uniform vec2 uShadowTexel;

float LitThrough(sampler2DShadow map, vec3 p) {
#ifdef SHADOWS_SOFT
    const float spread = 1.5;
    return 0.25 * (texture(map, vec3(p.xy + vec2(-spread, -spread) * uShadowTexel, p.z))
                 + texture(map, vec3(p.xy + vec2(spread, -spread) * uShadowTexel, p.z))
                 + texture(map, vec3(p.xy + vec2(-spread, spread) * uShadowTexel, p.z))
                 + texture(map, vec3(p.xy + vec2(spread, spread) * uShadowTexel, p.z)));
#else
    return texture(map, p);
#endif
}
)";

// LIT: ambient plus one directional light with a soft highlight; SHADOWS_HARD / SHADOWS_SOFT add
// the shadow map with one tap or a PCF kernel, SHADOWS_MOVING a second map of the casters that
// move this frame. (Variants rather than uniforms: a software rasteriser runs both sides of a
// branch.) CLIPPED: discards what lies behind the plane uPlane (dot(n, p) + d < 0).
// Besides the colour, a second output keeps what the still layer needs to darken a pixel under a
// moving shadow later: half the light that shadows can take away, and the share let through.
constexpr const char* MeshFragmentBody = R"(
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
uniform sampler2DShadow uMovingShadowMap;
uniform float uShadowStrength;

layout(location = 0) out vec4 fragColor;
layout(location = 1) out vec4 fragShadowable;

// The share of the light the shadow maps let through, before the shadow's strength.
float LitShare(vec3 normal) {
#if defined(SHADOWS_HARD) || defined(SHADOWS_SOFT)
    vec3 p = vShadowPos.xyz / vShadowPos.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float slope = 1.0 - clamp(dot(normal, uLightDir), 0.0, 1.0);
    p.z -= 0.0015 + 0.004 * slope;
    float lit = LitThrough(uShadowMap, p);
#ifdef SHADOWS_MOVING
    lit *= LitThrough(uMovingShadowMap, p);
#endif
    return lit;
#else
    return 1.0;
#endif
}

void main() {
#ifdef CLIPPED
    if (dot(uPlane.xyz, vWorldPos) + uPlane.w < 0.0) discard;
#endif
    vec4 base = uColor * texture(uTexture, vUV) * vColor;
    fragShadowable = vec4(0.0, 0.0, 0.0, 1.0);
#ifdef LIT
    vec3 normal = normalize(vNormal);
    if (!gl_FrontFacing) normal = -normal;  // the inside of a cut-open mesh
    float diffuse = max(dot(normal, uLightDir), 0.0);
    float lit = LitShare(normal);
    float shadow = mix(1.0, lit, uShadowStrength);
    vec3 toCamera = normalize(uCameraPos.xyz - vWorldPos * uCameraPos.w);
    vec3 halfway = normalize(uLightDir + toCamera);
    float shininess = mix(6.0, 80.0, uSmoothness);
    // Schlick's stand-in for pow(t, shininess): one division instead of a log and an exp.
    float t = max(dot(normal, halfway), 0.0);
    float highlight = t / (shininess - shininess * t + t) * uSmoothness * 0.6;
    vec3 shadowable = base.rgb * uLightColor * diffuse + uLightColor * highlight * step(0.0, diffuse - 0.0001);
    vec3 rgb = base.rgb * uAmbient + shadowable * shadow;
#if defined(SHADOWS_HARD) || defined(SHADOWS_SOFT)
    fragShadowable = vec4(shadowable * 0.5, lit);
#endif
#else
    vec3 rgb = base.rgb;
#endif
    fragColor = vec4(rgb + uEmission, base.a);
}
)";

// Darkens the still layer's pixels where a moving caster's shadow falls: the pixel's world
// place comes back from the layer's depth, is looked up in the moving casters' map, and the
// light the layer kept as shadowable is taken away by the share that map holds back.
constexpr const char* FullScreenVertex = R"(
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";

constexpr const char* MovingShadowBody = R"(
uniform highp sampler2D uLayerDepth;
uniform sampler2D uLayerColor;
uniform sampler2D uLayerShadowable;
uniform sampler2DShadow uMovingShadowMap;
uniform mat4 uInverseViewProj;
uniform mat4 uLightViewProj;
uniform vec2 uLayerSize;
uniform float uShadowStrength;
out vec4 fragColor;

void main() {
    ivec2 pixel = ivec2(gl_FragCoord.xy);
    float depth = texelFetch(uLayerDepth, pixel, 0).r;
    vec4 shadowable = texelFetch(uLayerShadowable, pixel, 0);
    if (depth >= 1.0 || shadowable.a <= 0.0 || dot(shadowable.rgb, vec3(1.0)) <= 0.0) discard;
    vec4 world = uInverseViewProj * vec4(gl_FragCoord.xy / uLayerSize * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    vec4 light = uLightViewProj * vec4(world.xyz / world.w, 1.0);
    vec3 p = light.xyz / light.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) discard;
    // Nothing in this map is the surface itself, so a small bias is enough.
    p.z -= 0.002;
    float held = 1.0 - LitThrough(uMovingShadowMap, p);
    if (held <= 0.0) discard;
    vec3 color = texelFetch(uLayerColor, pixel, 0).rgb;
    fragColor = vec4(color - 2.0 * shadowable.rgb * (uShadowStrength * shadowable.a * held), 1.0);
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

namespace {

// The mesh programs in the order they are built and kept: lit and clipped for every shadow
// quality, unlit, outline, then lit and clipped reading the moving casters' map too.
constexpr int MovingBase = 2 * ShadowQualityCount + 2;
const char* const ShadowDefines[ShadowQualityCount] = {"", "#define SHADOWS_HARD\n", "#define SHADOWS_SOFT\n"};

}  // namespace

bool ShaderLibrary::BuildWorldProgram(int index) {
    static const std::string MeshFragment = std::string(ShadowKernel) + MeshFragmentBody;
    static const std::string MovingShadowFragment = std::string(ShadowKernel) + MovingShadowBody;
    if (index == MeshProgramCount) return shadow_.Build("ShadowDepth", ShadowVertex, ShadowFragment);
    if (index == MeshProgramCount + 1)
        return shadowClipped_.Build("ShadowDepthClipped", ShadowVertex, ShadowFragment, "#define CLIPPED\n");
    if (index >= MeshProgramCount + 2) {
        const int soft = index - MeshProgramCount - 2;
        ShaderProgram& program = movingShadows_[soft];
        if (!program.Build("MovingShadows", FullScreenVertex, MovingShadowFragment.c_str(), ShadowDefines[1 + soft]))
            return false;
        // Units 2 the moving casters' map, 3 to 5 the still layer's depth, colour and shadowable light.
        program.Use();
        program.Set("uMovingShadowMap", 2);
        program.Set("uLayerDepth", 3);
        program.Set("uLayerColor", 4);
        program.Set("uLayerShadowable", 5);
        return true;
    }
    ShaderProgram& program = mesh_[index];
    std::string name, defines;
    if (index < ShadowQualityCount) {
        name = "Lit", defines = std::string("#define LIT\n") + ShadowDefines[index];
    } else if (index < 2 * ShadowQualityCount) {
        name = "Clipped", defines = std::string("#define LIT\n#define CLIPPED\n") + ShadowDefines[index - ShadowQualityCount];
    } else if (index == 2 * ShadowQualityCount) {
        name = "Unlit";
    } else if (index == 2 * ShadowQualityCount + 1) {
        name = "Outline", defines = "#define OUTLINE\n";
    } else {
        const int moving = index - MovingBase;  // lit hard, lit soft, clipped hard, clipped soft
        name = moving < 2 ? "LitMoving" : "ClippedMoving";
        defines = std::string("#define LIT\n#define SHADOWS_MOVING\n") + (moving < 2 ? "" : "#define CLIPPED\n") +
                  ShadowDefines[1 + moving % 2];
    }
    if (!program.Build(name, MeshVertex, MeshFragment.c_str(), defines)) return false;
    // Texture units are fixed: 0 the material's picture, 1 the shadow map, 2 the moving casters' map.
    program.Use();
    program.Set("uTexture", 0);
    program.Set("uShadowMap", 1);
    program.Set("uMovingShadowMap", 2);
    return true;
}

bool ShaderLibrary::UpFront(int index) {
    // Hard shadows: lit and clipped, each alone and with the moving casters' map, and the
    // moving casters' hard pass.
    constexpr int hard = static_cast<int>(ShadowQuality::Hard);
    return index != hard && index != ShadowQualityCount + hard && index != MovingBase && index != MovingBase + 2 &&
           index != MeshProgramCount + 2;
}

void ShaderLibrary::Ensure(int index) {
    if (tried_[index]) return;
    tried_[index] = true;
    if (!UpFront(index)) Log::Info("a shader for hard shadows is made now, on first use");
    if (!BuildWorldProgram(index)) worldFailed_ = true;  // the program logged why
}

bool ShaderLibrary::BuildNext() {
    while (next_ < WorldProgramCount && (tried_[next_] || !UpFront(next_))) ++next_;
    if (next_ >= WorldProgramCount) return false;
    Ensure(next_++);
    // With the last program made, the compiler's own tables (the built-in functions of GLSL
    // among them) are let go: a program made later on first use builds them again.
    while (next_ < WorldProgramCount && (tried_[next_] || !UpFront(next_))) ++next_;
    if (next_ == WorldProgramCount && gl::ReleaseShaderCompiler) gl::ReleaseShaderCompiler();
    return true;
}

bool ShaderLibrary::WorldReady() {
    while (BuildNext()) {
    }
    return !worldFailed_;
}

int ShaderLibrary::WorldProgramsBuilt() const {
    int built = 0;
    for (bool tried : tried_) built += tried ? 1 : 0;
    return built;
}

ShaderProgram& ShaderLibrary::World(int index) {
    WorldReady();
    Ensure(index);
    if (index < MeshProgramCount) return mesh_[index];
    if (index == MeshProgramCount) return shadow_;
    if (index == MeshProgramCount + 1) return shadowClipped_;
    return movingShadows_[index - MeshProgramCount - 2];
}

MeshShader ShaderLibrary::Classify(std::string_view name) {
    if (name == "Unlit") return MeshShader::Unlit;
    if (name == "Outline") return MeshShader::Outline;
    if (name == "Clipped") return MeshShader::Clipped;
    return MeshShader::Lit;
}

ShaderProgram& ShaderLibrary::Mesh(MeshShader shader, ShadowQuality shadows, bool moving) {
    const int q = static_cast<int>(shadows);
    const bool withMoving = moving && shadows != ShadowQuality::None;
    switch (shader) {
        case MeshShader::Unlit: return World(2 * ShadowQualityCount);
        case MeshShader::Outline: return World(2 * ShadowQualityCount + 1);
        case MeshShader::Clipped: return World(withMoving ? MovingBase + 2 + q - 1 : ShadowQualityCount + q);
        case MeshShader::Lit: break;
    }
    return World(withMoving ? MovingBase + q - 1 : q);
}

}  // namespace Engine::Platform
