#include "Engine/Physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "Engine/Physics/PhysicsSystem.h"
#include "Engine/Physics/ShapeSweep.h"
#include "Engine/Scene/App.h"
#include "Engine/Scene/Transform.h"

namespace Engine {

namespace {

float LargestAxis(Vec3 v) {
    return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

// The world-space hit of a contact found along `ray` by a sphere of `radius`, where the contact
// is given in a frame turned by `rotation` from the world.
RaycastHit ToWorldHit(const Ray& ray, float radius, const ShapeSweep::Contact& contact, Quat rotation) {
    RaycastHit hit;
    hit.distance = contact.distance;
    hit.normal = rotation * contact.normal;
    hit.point = ray.At(contact.distance) - hit.normal * radius;
    return hit;
}

}  // namespace

void Collider::OnEnable() { App::Current().GetSystem<PhysicsSystem>().Register(this); }

void Collider::OnDisable() {
    // During the App's own teardown the system is still there; FindSystem never makes one.
    if (!App::HasCurrent()) return;
    if (auto* physics = App::Current().FindSystem<PhysicsSystem>()) physics->Unregister(this);
}

std::optional<RaycastHit> BoxCollider::SweepSphere(const Ray& ray, float radius) const {
    const Transform& t = GetTransform();
    const Quat rotation = t.Rotation();
    const Quat toLocal = glm::inverse(rotation);
    const Vec3 halfExtents = glm::abs(size * t.LossyScale()) * 0.5f;
    // Rotation keeps lengths, so distances in the box's frame are world distances.
    const Ray local{toLocal * (ray.origin - t.TransformPoint(center)), toLocal * ray.direction};
    const auto contact = ShapeSweep::SphereBox(local, radius, halfExtents);
    if (!contact) return std::nullopt;
    return ToWorldHit(ray, radius, *contact, rotation);
}

std::optional<RaycastHit> SphereCollider::SweepSphere(const Ray& ray, float sweepRadius) const {
    const Transform& t = GetTransform();
    const float worldRadius = radius * LargestAxis(t.LossyScale());
    const auto contact = ShapeSweep::SphereSphere(ray, sweepRadius, t.TransformPoint(center), worldRadius);
    if (!contact) return std::nullopt;
    return ToWorldHit(ray, sweepRadius, *contact, IdentityQuat());
}

}  // namespace Engine
