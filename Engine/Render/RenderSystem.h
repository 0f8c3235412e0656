#pragma once
// The render model's part of the frame: after late update it simulates every active particle
// system and records every active trail, so headless runs and tests see the same particles and
// ribbons that a window draws.
//
//   auto& render = App::Current().GetSystem<RenderSystem>();
//   for (const ParticleSystem* ps : render.ParticleSystems()) draw(ps->Particles());
//
// Particle systems and trails register themselves when enabled and leave when disabled, which
// also makes the system exist as soon as one is enabled.
#include <vector>

#include "Engine/Scene/App.h"

namespace Engine {

class ParticleSystem;
class TrailRenderer;

class RenderSystem : public FrameSystem {
public:
    void OnAfterLateUpdate() override;

    void Register(ParticleSystem* system);
    void Unregister(ParticleSystem* system);
    void Register(TrailRenderer* trail);
    void Unregister(TrailRenderer* trail);

    // Active and enabled ones, in the order they were enabled.
    const std::vector<ParticleSystem*>& ParticleSystems() const { return particleSystems_; }
    const std::vector<TrailRenderer*>& Trails() const { return trails_; }

private:
    std::vector<ParticleSystem*> particleSystems_;
    std::vector<TrailRenderer*> trails_;
};

}  // namespace Engine
