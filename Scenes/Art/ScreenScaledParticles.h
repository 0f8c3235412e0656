#pragma once
// Keeps a screen-space particle system the same size on every screen: its speeds, sizes and
// gravity are given in interface reference units (a 1080 x 2340 screen) and turned into pixels
// of the current screen each frame, before the particles step.
//
//   auto* scaled = obj->AddComponent<Art::ScreenScaledParticles>();
//   scaled->Capture(*system);     // the system's values as they are now count as reference units
#include "Engine/Math/Math.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Scene/Component.h"

namespace Art {

class ScreenScaledParticles : public Engine::Component {
public:
    void Capture(Engine::ParticleSystem& system);
    // Pixels per reference unit of the current screen.
    static float ScreenScale();

protected:
    void OnUpdate() override { Apply(); }
    void OnEnable() override { Apply(); }

private:
    void Apply();

    Engine::Ref<Engine::ParticleSystem> system_;
    float speed_ = 0.0f;
    float size_ = 0.0f;
    float radius_ = 0.0f;
    Engine::Vec3 gravity_{0.0f};
};

}  // namespace Art
