#pragma once
// Particles and trails: particles as soft quads turned to the camera (blended, or adding light
// when the system is additive), trails as ribbons turned to the camera whose colour and width run
// from the start values (newest point) to the end values (oldest). Screen-space particle systems draw in interface pixels, over the interface.
//
//   effects.DrawWorld(drawList, camera);
//   ... interface ...
//   effects.DrawScreenSpace(drawList, interfaceViewProj);
#include <memory>

#include "Engine/Math/Math.h"

namespace Engine {
struct Sprite;
class ParticleSystem;
class TrailRenderer;
}  // namespace Engine

namespace Engine::Platform {

struct CameraView;
struct DrawList;
class GlState;
class QuadBatch;
class TextureCache;

class EffectsRenderer {
public:
    EffectsRenderer(TextureCache& textures, GlState& state, QuadBatch& quads);

    void DrawWorld(const DrawList& list, const CameraView& camera);
    void DrawScreenSpace(const DrawList& list, const Mat4& viewProj);

private:
    void DrawParticles(const ParticleSystem& system, Vec3 right, Vec3 up, bool depthTest);
    void DrawTrail(const TrailRenderer& trail, const CameraView& camera);

    TextureCache& textures_;
    GlState& state_;
    QuadBatch& quads_;
    std::shared_ptr<Sprite> softDot_;  // the default particle: a round dot fading to its rim
};

}  // namespace Engine::Platform
