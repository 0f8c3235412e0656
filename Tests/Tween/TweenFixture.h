#pragma once
// A fresh app on the fixed 1/60 s clock with one scene object to tween.
#include <gtest/gtest.h>

#include "Engine/Math/Math.h"
#include "Engine/Scene/App.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Tween/Tween.h"

namespace TweenTests {

constexpr float Step = 1.0f / 60.0f;

class TweenTest : public ::testing::Test {
protected:
    Engine::App app;
    Engine::SceneObject* object = Engine::SceneObject::Create("Box");
    Engine::Transform& t = object->GetTransform();
};

// True when two rotations are the same (either sign of the quaternion).
inline bool SameRotation(Engine::Quat a, Engine::Quat b, float tolerance = 1e-5f) {
    return std::abs(glm::dot(glm::normalize(a), glm::normalize(b))) > 1.0f - tolerance;
}

// Euler angles of a rotation, each in (-180, 180].
inline Engine::Vec3 SignedEuler(Engine::Quat q) {
    Engine::Vec3 e = Engine::EulerFromQuat(q);
    return {Engine::DeltaAngle(0, e.x), Engine::DeltaAngle(0, e.y), Engine::DeltaAngle(0, e.z)};
}

}  // namespace TweenTests
