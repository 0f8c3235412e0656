#pragma once
// The directional light's shadow map: a depth texture rendered from the light over the bounds of
// the shadow casters and receivers, read back by the lit shaders with hardware comparison (one
// tap for hard shadows, a PCF kernel for soft ones).
//
//   shadows.Render(drawList, meshes, shaders, state);   // before the main pass
//   if (shadows.Active()) program.Set("uLightViewProj", shadows.LightViewProj());
//
// A light with ShadowMode::None, or no light at all, leaves it inactive. The map is drawn again
// only when a caster, its mesh or the light box changed.
#include <GL/glcorearb.h>

#include <cstdint>
#include <vector>

#include "Engine/Math/Math.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Platform/ShaderLibrary.h"

namespace Engine::Platform {

struct DrawList;
class GlState;
class MeshCache;

class ShadowPass {
public:
    static constexpr int MapSize = 1024;

    ShadowPass() = default;
    ~ShadowPass();
    ShadowPass(const ShadowPass&) = delete;
    ShadowPass& operator=(const ShadowPass&) = delete;

    bool Init();
    void Render(const DrawList& list, MeshCache& meshes, ShaderLibrary& shaders, GlState& state);

    bool Active() const { return active_; }
    const Mat4& LightViewProj() const { return lightViewProj_; }
    GLuint DepthTexture() const { return depthTexture_; }
    ShadowQuality Quality() const { return active_ ? quality_ : ShadowQuality::None; }
    float Strength() const { return strength_; }
    Vec2 Texel() const { return Vec2(1.0f / MapSize); }

private:
    struct Caster {
        GLuint vao;
        uint64_t version;
        Submesh part;
        Mat4 model;
        bool clipped;
        Vec4 plane;
    };

    bool FitLight(const DrawList& list, MeshCache& meshes, Vec3 lightDirection);
    void CollectCasters(const DrawList& list, MeshCache& meshes);
    uint64_t Signature() const;

    GLuint framebuffer_ = 0;
    GLuint depthTexture_ = 0;
    bool active_ = false;
    ShadowQuality quality_ = ShadowQuality::None;
    float strength_ = 0.0f;
    Mat4 lightViewProj_{1.0f};
    std::vector<Caster> casters_;
    uint64_t signature_ = 0;
    bool mapValid_ = false;
};

}  // namespace Engine::Platform
