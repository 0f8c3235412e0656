/*
 * Fits a particle system's speed, size, radius and gravity to the screen. Capture stores the
 * unscaled values and Apply multiplies those, so applying again never compounds the scale.
 */
#include "Scenes/Art/ScreenScaledParticles.h"

#include <algorithm>

#include "Engine/Scene/App.h"
#include "Engine/UI/Canvas.h"

namespace Art {

float ScreenScaledParticles::ScreenScale() {
    const Engine::App& app = Engine::App::Current();
    // The smaller ratio wins: twice the reference width at the reference height still gives 1.
    return std::min(static_cast<float>(app.ScreenWidth()) / Engine::Canvas::ReferenceWidth,
                    static_cast<float>(app.ScreenHeight()) / Engine::Canvas::ReferenceHeight);
}

// Call this while the system holds unscaled values, because Apply overwrites the same fields.
void ScreenScaledParticles::Capture(Engine::ParticleSystem& system) {
    system_ = &system;
    speed_ = system.startSpeed;
    size_ = system.startSize;
    radius_ = system.shapeRadius;
    gravity_ = system.gravity;
    Apply();
}

void ScreenScaledParticles::Apply() {
    Engine::ParticleSystem* system = system_.Get();
    if (!system) return;
    const float scale = ScreenScale();
    system->startSpeed = speed_ * scale;
    system->startSize = size_ * scale;
    system->shapeRadius = radius_ * scale;
    system->gravity = gravity_ * scale;
}

}  // namespace Art
