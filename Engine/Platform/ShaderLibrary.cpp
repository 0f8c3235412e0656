#include "Engine/Platform/ShaderLibrary.h"

namespace Engine::Platform {

namespace {

// Every mesh shader: world position, normal, uv, colour and the shadow-map position. OUTLINE
// pushes the surface out along its normal to make the shell drawn behind the mesh.
constexpr const char* MeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;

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
    world.xyz += normal * uOutlineWidth;
#endif
    vWorldPos = world.xyz;
    vNormal = normal;
    vUV = aUV;
    vColor = aColor;
    vShadowPos = uLightViewProj * world;
    gl_Position = uViewProj * world;
}
)";

// LIT: ambient plus one directional light with a soft highlight and PCF shadows.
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
uniform int uShadowTaps;      // 0: no shadows, 1: one tap, else PCF kernel radius + 1
uniform float uShadowStrength;
uniform vec2 uShadowTexel;

out vec4 fragColor;

float Shadow(vec3 normal) {
    if (uShadowTaps == 0) return 1.0;
    vec3 p = vShadowPos.xyz / vShadowPos.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float slope = 1.0 - clamp(dot(normal, uLightDir), 0.0, 1.0);
    p.z -= 0.0015 + 0.004 * slope;
    float lit = 0.0;
    if (uShadowTaps == 1) {
        lit = texture(uShadowMap, p);
    } else {
        // Bilinear comparisons on a 4 x 4 grid of taps: a soft edge about four texels wide.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                vec2 offset = (vec2(float(x), float(y)) - 1.5) * uShadowTexel;
                lit += texture(uShadowMap, vec3(p.xy + offset, p.z));
            }
        lit /= 16.0;
    }
    return mix(1.0, lit, uShadowStrength);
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
    float highlight = pow(max(dot(normal, halfway), 0.0), shininess) * uSmoothness * 0.6;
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

// uAlphaTexture: the texture holds coverage in red (the glyph atlas), colour comes from the
// vertices alone.
constexpr const char* QuadVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

constexpr const char* QuadFragment = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uAlphaTexture;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUV);
    if (uAlphaTexture != 0) t = vec4(1.0, 1.0, 1.0, t.r);
    fragColor = vColor * t;
    if (fragColor.a <= 0.002) discard;
}
)";

}  // namespace

bool ShaderLibrary::Build() {
    bool ok = lit_.Build("Lit", MeshVertex, MeshFragment, "#define LIT\n");
    ok = unlit_.Build("Unlit", MeshVertex, MeshFragment) && ok;
    ok = outline_.Build("Outline", MeshVertex, MeshFragment, "#define OUTLINE\n") && ok;
    ok = clipped_.Build("Clipped", MeshVertex, MeshFragment, "#define LIT\n#define CLIPPED\n") && ok;
    ok = shadow_.Build("ShadowDepth", ShadowVertex, ShadowFragment) && ok;
    ok = shadowClipped_.Build("ShadowDepthClipped", ShadowVertex, ShadowFragment, "#define CLIPPED\n") && ok;
    ok = quads_.Build("Quads", QuadVertex, QuadFragment) && ok;
    if (!ok) return false;
    // Texture units are fixed: 0 the material's picture, 1 the shadow map.
    for (ShaderProgram* p : {&lit_, &unlit_, &outline_, &clipped_}) {
        p->Use();
        p->Set("uTexture", 0);
        p->Set("uShadowMap", 1);
    }
    quads_.Use();
    quads_.Set("uTexture", 0);
    return true;
}

MeshShader ShaderLibrary::Classify(std::string_view name) {
    if (name == "Unlit") return MeshShader::Unlit;
    if (name == "Outline") return MeshShader::Outline;
    if (name == "Clipped") return MeshShader::Clipped;
    return MeshShader::Lit;
}

ShaderProgram& ShaderLibrary::Mesh(MeshShader shader) {
    switch (shader) {
        case MeshShader::Unlit: return unlit_;
        case MeshShader::Outline: return outline_;
        case MeshShader::Clipped: return clipped_;
        case MeshShader::Lit: break;
    }
    return lit_;
}

}  // namespace Engine::Platform
