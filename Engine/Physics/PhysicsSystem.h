#pragma once
// The registry of colliders that casts look at: every collider enabled on an active scene
// object, in the order they were enabled. Physics::Raycast and Physics::SphereCast go through
// it; colliders join and leave by themselves (Collider::OnEnable / OnDisable).
//
//   auto& physics = App::Current().GetSystem<PhysicsSystem>();
//   auto hit = physics.SphereCast(ray, 0.3f, 100.0f, LayerBit(Layers::Cells));
#include <cstdint>
#include <optional>
#include <vector>

#include "Engine/Math/Math.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Scene/App.h"

namespace Engine {

class Collider;

class PhysicsSystem : public FrameSystem {
public:
    void Register(Collider* collider);
    void Unregister(Collider* collider);
    const std::vector<Collider*>& Colliders() const { return colliders_; }

    // The nearest collider on the mask's layers that a sphere of `radius` (0: a ray) meets
    // within maxDistance. Equal distances go to the collider registered first.
    std::optional<RaycastHit> SphereCast(const Ray& ray, float radius, float maxDistance,
                                         uint32_t layerMask) const;

private:
    std::vector<Collider*> colliders_;
};

}  // namespace Engine
