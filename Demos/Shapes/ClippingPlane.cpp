/*
 * Turns the object's up axis and position into the plane equation dot(n, x) + w = 0 each late
 * update.
 */
#include "Demos/Shapes/ClippingPlane.h"

#include "Engine/Scene/Transform.h"

void ClippingPlane::OnLateUpdate() {
    if (!mat) return;
    const Engine::Transform& t = GetTransform();
    const Engine::Vec3 n = glm::normalize(t.Up());
    const Engine::Vec3 p = t.Position();
    mat->SetVector(PlaneProperty, Engine::Vec4(n, -glm::dot(n, p)));
}
