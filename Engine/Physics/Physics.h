#pragma once
// Casts against the enabled colliders of active scene objects.
//
//   Ray ray = camera->ScreenPointToRay(press);
//   if (auto hit = Physics::SphereCast(ray, 0.3f, 100.0f, LayerBit(Layers::Cells)))
//       hit->collider->GetComponent<IObject>() ...
//
// A sphere cast sweeps a sphere of the given radius along the ray, exactly (the rounded shape
// of a box grown by the radius, not an enlarged box), and reports the first collider met with
// the distance the sphere travelled. A collider that already overlaps the sphere at the ray's
// origin is not reported, as with a ray that starts inside a shape.
#include <cstdint>
#include <optional>

#include "Engine/Math/Math.h"

namespace Engine {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point{0.0f};   // the contact point on the collider
    Vec3 normal{0.0f};  // the surface normal there
    float distance = 0.0f;
};

constexpr uint32_t LayerBit(int layer) { return 1u << layer; }
constexpr uint32_t AllLayers = 0xffffffffu;

namespace Physics {
std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, uint32_t layerMask = AllLayers);
std::optional<RaycastHit> SphereCast(const Ray& ray, float radius, float maxDistance,
                                     uint32_t layerMask = AllLayers);
}  // namespace Physics

}  // namespace Engine
