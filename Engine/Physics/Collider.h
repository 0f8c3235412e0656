#pragma once
// Colliders: the shapes that casts hit. A collider lives on a scene object, takes the object's
// layer, and follows its transform (position, rotation and scale).
//
//   auto* box = cell->AddComponent<BoxCollider>();
//   box->size = {1, 0.2f, 1};
//   cell->layer = Layers::Cells;
//
// A collider counts for casts while it is enabled on an active scene object (it registers with
// the PhysicsSystem in its enable step and leaves in its disable step).
#include <optional>

#include "Engine/Math/Math.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Scene/Component.h"

namespace Engine {

class Collider : public Component {
public:
    Vec3 center{0.0f};  // local offset of the shape

    // The first touch of a sphere of `radius` (0: a plain ray) swept along `ray`, whose
    // direction must be unit length, at any distance ahead. Nothing when it misses, or when the
    // shape already overlaps the sphere at the ray's origin. The hit's collider is left empty.
    virtual std::optional<RaycastHit> SweepSphere(const Ray& ray, float radius) const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class BoxCollider : public Collider {
public:
    Vec3 size{1.0f};  // local size before the transform's scale

    std::optional<RaycastHit> SweepSphere(const Ray& ray, float radius) const override;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;  // scaled by the largest axis of the transform's scale

    std::optional<RaycastHit> SweepSphere(const Ray& ray, float sweepRadius) const override;
};

}  // namespace Engine
