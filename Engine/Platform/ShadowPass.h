#pragma once
// The directional light's shadow map: a depth texture rendered from the light over the bounds of
// the shadow casters and receivers, read back by the lit shaders with hardware comparison (one
// tap for hard shadows, a PCF kernel for soft ones).
//
//   shadows.Render(drawList, meshes, shaders, state);   // before the main pass
//   if (shadows.Active()) program.Set("uLightViewProj", shadows.LightViewProj());
//
// A light with ShadowMode::None, or no light at all, leaves it inactive. The map is drawn again
// only when a caster, its mesh or the light box changed, and then, while the box holds, only
// inside the texels the casters that came or went cover. With the still layer there are two maps
// over the same light box: one of the settled casters, one of the live ones.
//
//   settled.Render(drawList, meshes, shaders, state, &still, ShadowCasters::Settled);
//   live.Render(drawList, meshes, shaders, state, &still, ShadowCasters::Live);  // inactive without live casters
#include <GL/glcorearb.h>

#include <cstdint>
#include <vector>

#include "Engine/Math/Math.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Platform/PartWatch.h"
#include "Engine/Platform/ShaderLibrary.h"
#include "Engine/Platform/StillParts.h"

namespace Engine::Platform {

struct DrawList;
struct GpuMesh;
class GlState;
class MeshCache;
enum class ShadowCasters { All, Settled, Live };

class ShadowPass {
public:
    static constexpr int MapSize = 1024;

    ShadowPass() = default;
    ~ShadowPass();
    ShadowPass(const ShadowPass&) = delete;
    ShadowPass& operator=(const ShadowPass&) = delete;

    bool Init();
    // The map's memory (4 MB) is given back while it has no caster, and made again when one
    // comes: for the moving casters' map, empty whenever nothing moves.
    void FreeWhileEmpty() { freeWhileEmpty_ = true; }
    void Render(const DrawList& list, MeshCache& meshes, ShaderLibrary& shaders, GlState& state,
                const StillParts* still = nullptr, ShadowCasters casters = ShadowCasters::All);
    // What shapes the map now (the light box and every caster drawn into it).
    uint64_t MapSignature() const { return signature_; }
    // Where each renderer casting into this map reaches in the world.
    const std::vector<WorldBox>& CasterBounds() const { return casterBounds_; }
    // The lowest point of everything the light box holds: shadows fall no lower.
    float FloorY() const { return floorY_; }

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
        uint64_t print = 0;  // of all the above
        Vec4 texels{0.0f};   // the texels its bounds may cover: x0, y0, x1, y1
    };

    // What a renderer gave, kept while nothing it casts with changed (PartWatch).
    struct Kept {
        PartWatch watch;
        const void* gpu = nullptr;
        uint64_t gpuVersion = 0;
        WorldBox box;                // its mesh's bounds in the world
        bool castersMade = false;
        Mat4 castersLight{0.0f};     // the light box its casters' texels were found in
        std::vector<Caster> casters;
    };
    // The renderer's kept entry, brought up to date with its mesh as uploaded.
    Kept& KeptFor(const MeshRenderer& renderer, const GpuMesh& gpu);

    bool Make();
    void Release();
    bool FitLight(const DrawList& list, MeshCache& meshes, Vec3 lightDirection);
    void CollectCasters(const DrawList& list, MeshCache& meshes, const StillParts* still, ShadowCasters casters);
    uint64_t Signature() const;
    // The texel rectangles the casters that came or went since the last drawing cover (merged
    // where they overlap); false when the whole map is better drawn again.
    bool ChangedTexels();
    void DrawCasters(ShaderLibrary& shaders, const Vec4* within);

    GLuint framebuffer_ = 0;
    GLuint depthTexture_ = 0;
    bool made_ = false;            // Init succeeded: the map can be made
    bool freeWhileEmpty_ = false;
    bool active_ = false;
    ShadowQuality quality_ = ShadowQuality::None;
    float strength_ = 0.0f;
    Mat4 lightViewProj_{1.0f};
    std::vector<Caster> casters_;
    std::vector<Caster> drawnCasters_;  // what the map holds
    Mat4 drawnLightViewProj_{0.0f};
    std::vector<Vec4> changed_;
    std::vector<std::pair<uint64_t, size_t>> printsBefore_, printsNow_;
    uint64_t signature_ = 0;
    bool mapValid_ = false;
    std::vector<WorldBox> casterBounds_;
    PartTable<Kept> kept_;
    bool boxValid_ = false;  // the light box of the last frame
    Vec3 boxCentre_{0.0f}, boxDirection_{0.0f};
    float boxRadius_ = 0.0f;
    float floorY_ = 0.0f;
};

}  // namespace Engine::Platform
