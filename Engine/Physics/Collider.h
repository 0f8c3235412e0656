#pragma once
// Colliders: the shapes that casts hit. A collider lives on a scene object, takes the object's
// layer, and follows its transform (position, rotation and scale).
//
//   auto* box = cell->AddComponent<BoxCollider>();
//   box->size = {1, 0.2f, 1};
//   cell->layer = Layers::Cells;
#include "Engine/Math/Math.h"
#include "Engine/Scene/Component.h"

namespace Engine {

class Collider : public Component {
public:
    Vec3 center{0.0f};  // local offset of the shape

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class BoxCollider : public Collider {
public:
    Vec3 size{1.0f};  // local size before the transform's scale
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;  // scaled by the largest axis of the transform's scale
};

}  // namespace Engine
