#pragma once
// The render model's part of the frame: after late update it simulates every active particle
// system and records every active trail, so headless runs and tests see the same particles and
// ribbons that a window draws.
//
//   auto& render = App::Current().GetSystem<RenderSystem>();
//   for (const ParticleSystem* ps : render.ParticleSystems()) draw(ps->Particles());
//   render.settings.sceneScale = 0.75f;   // a slow device: the world at three quarters
//
// Particle systems and trails register themselves when enabled and leave when disabled, which
// also makes the system exist as soon as one is enabled.
#include <vector>

#include "Engine/Scene/App.h"

namespace Engine {

class ParticleSystem;
class TrailRenderer;

// How a window draws the world; runs without a window ignore it.
struct RenderSettings {
    // Below 1 the 3-D scene is drawn at this share of the game area's width and height and
    // scaled up, the interface kept sharp: the frame-rate watchdog lowers it on a slow device.
    float sceneScale = 1.0f;
    // Samples per pixel at the world's edges (1: none); at most what the device offers.
    int antialiasing = 4;
    // What stands still is drawn once into a layer kept between frames, and only what moves is
    // drawn every frame over it. Off: the whole world is drawn every frame (the reference look).
    bool stillLayer = true;
};

class RenderSystem : public FrameSystem {
public:
    RenderSettings settings;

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
