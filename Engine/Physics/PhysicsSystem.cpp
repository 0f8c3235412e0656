/*
 * Keeps the colliders in registration order and answers sphere casts by walking that list.
 * SphereCast normalises the ray once, passes over colliders that are off, destroyed or outside the
 * layer mask, and lets the others sweep themselves. Register and Unregister must keep the order
 * intact, since it settles ties.
 */
#include "Engine/Physics/PhysicsSystem.h"

#include <algorithm>
#include <cassert>

#include "Engine/Physics/Collider.h"
#include "Engine/Scene/SceneObject.h"

namespace Engine {

namespace {

constexpr int LayerCount = 32;

// The range test runs first, so LayerBit is asked only about layers 0 to 31; layer 32 or -1
// matches no mask.
bool OnMask(int layer, uint32_t layerMask) {
    return layer >= 0 && layer < LayerCount && (layerMask & LayerBit(layer)) != 0;
}

}  // namespace

void PhysicsSystem::Register(Collider* collider) {
    assert(std::find(colliders_.begin(), colliders_.end(), collider) == colliders_.end());
    colliders_.push_back(collider);
}

void PhysicsSystem::Unregister(Collider* collider) {
    auto it = std::find(colliders_.begin(), colliders_.end(), collider);
    if (it != colliders_.end()) colliders_.erase(it);  // keeps the order of the others
}

std::optional<RaycastHit> PhysicsSystem::SphereCast(const Ray& ray, float radius, float maxDistance,
                                                    uint32_t layerMask) const {
    assert(radius >= 0.0f && "a sphere cast needs a radius of at least 0");
    const float length = glm::length(ray.direction);
    // Negated comparisons make NaN fail too, and the radius is tested again because NDEBUG builds
    // drop the assert.
    if (!(length > 0.0f) || !(maxDistance >= 0.0f) || !(radius >= 0.0f)) return std::nullopt;
    const Ray unit{ray.origin, ray.direction / length};

    std::optional<RaycastHit> nearest;
    for (Collider* collider : colliders_) {
        const SceneObject& owner = collider->GetSceneObject();
        // A destroyed collider or object is already gone for the rest of the frame.
        if (!collider->IsActiveAndEnabled() || owner.IsDestroyed() || !OnMask(owner.layer, layerMask)) continue;
        auto hit = collider->SweepSphere(unit, radius);
        if (!hit || hit->distance > maxDistance) continue;
        if (nearest && hit->distance >= nearest->distance) continue;  // ties: the earlier one
        hit->collider = collider;
        nearest = hit;
    }
    return nearest;
}

}  // namespace Engine
