/*
 * Keeps plain pointers to the registered particle systems and trails and advances them once per
 * frame, after late update. It does not own them, so each must unregister before it is destroyed.
 * Particles may run on scaled or real time, while trails share one scaled timestamp per frame.
 */
#include "Engine/Render/RenderSystem.h"

#include <algorithm>

#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/TrailRenderer.h"
#include "Engine/Time/Time.h"

namespace Engine {

namespace {

template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    // A second registration is ignored; otherwise a particle system would be simulated twice per
    // frame.
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <class T>
void Remove(std::vector<T*>& list, T* item) {
    std::erase(list, item);
}

}  // namespace

void RenderSystem::OnAfterLateUpdate() {
    const float scaled = Time::Delta();
    const float real = Time::RealDelta();
    for (ParticleSystem* system : particleSystems_) system->Simulate(system->useUnscaledTime ? real : scaled);
    const double now = Time::Now();
    for (TrailRenderer* trail : trails_) trail->Record(now);
}

void RenderSystem::Register(ParticleSystem* system) { AddOnce(particleSystems_, system); }
void RenderSystem::Unregister(ParticleSystem* system) { Remove(particleSystems_, system); }
void RenderSystem::Register(TrailRenderer* trail) { AddOnce(trails_, trail); }
void RenderSystem::Unregister(TrailRenderer* trail) { Remove(trails_, trail); }

}  // namespace Engine
