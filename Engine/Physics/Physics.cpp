/*
 * Forwards casts to the current App's PhysicsSystem, with a ray cast as a sphere of radius zero.
 * Without an App or that system, both report no hit. The ray's direction must be unit length, as
 * the colliders' sweeps require.
 */
#include "Engine/Physics/Physics.h"

#include "Engine/Physics/PhysicsSystem.h"

namespace Engine::Physics {

namespace {
const PhysicsSystem* System() {
    return App::HasCurrent() ? App::Current().FindSystem<PhysicsSystem>() : nullptr;
}
}  // namespace

std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, uint32_t layerMask) {
    const PhysicsSystem* physics = System();
    return physics ? physics->SphereCast(ray, 0.0f, maxDistance, layerMask) : std::nullopt;
}

std::optional<RaycastHit> SphereCast(const Ray& ray, float radius, float maxDistance, uint32_t layerMask) {
    const PhysicsSystem* physics = System();
    return physics ? physics->SphereCast(ray, radius, maxDistance, layerMask) : std::nullopt;
}

}  // namespace Engine::Physics
