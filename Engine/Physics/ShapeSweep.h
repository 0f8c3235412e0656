#pragma once
// Exact sweeps of a sphere against the two collider shapes, in the shape's own frame. With a
// radius of 0 they are plain ray casts. Used by the colliders; plain math, no scene.
//
//   auto c = ShapeSweep::SphereBox(localRay, 0.3f, halfExtents);
//   if (c) point = localRay.At(c->distance) - c->normal * 0.3f;
#include <optional>

#include "Engine/Math/Math.h"

namespace Engine::ShapeSweep {

struct Contact {
    float distance = 0.0f;  // how far the sphere's centre travelled along the ray
    Vec3 normal{0.0f};      // unit, pointing out of the shape at the contact
};

// A box centred on the origin with these half extents, axis aligned. The swept shape is the box
// grown by the radius: its faces pushed out, its edges rounded into cylinders and its corners
// into spheres.
std::optional<Contact> SphereBox(const Ray& ray, float radius, Vec3 halfExtents);

// A sphere of `shapeRadius` around `centre`.
std::optional<Contact> SphereSphere(const Ray& ray, float radius, Vec3 centre, float shapeRadius);

}  // namespace Engine::ShapeSweep
