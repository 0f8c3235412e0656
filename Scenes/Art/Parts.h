#pragma once
// Small helpers the art builders share: a child scene object at a local place, and a mesh
// renderer with its materials.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Math/Math.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Scene/SceneObject.h"

namespace Art::Parts {

inline Engine::SceneObject* Child(Engine::SceneObject* parent, std::string name, Engine::Vec3 localPosition = Engine::Vec3(0.0f),
                                  Engine::Vec3 localEuler = Engine::Vec3(0.0f)) {
    Engine::SceneObject* o = Engine::SceneObject::Create(std::move(name), parent ? &parent->GetTransform() : nullptr);
    o->GetTransform().localPosition = localPosition;
    o->GetTransform().localRotation = Engine::QuatFromEuler(localEuler);
    return o;
}

inline Engine::MeshRenderer* Render(Engine::SceneObject* o, std::shared_ptr<Engine::Mesh> mesh,
                                    std::vector<Engine::MaterialPtr> materials, bool castShadows = true) {
    auto* r = o->AddComponent<Engine::MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetSharedMaterials(std::move(materials));
    r->castShadows = castShadows;
    return r;
}

}  // namespace Art::Parts
