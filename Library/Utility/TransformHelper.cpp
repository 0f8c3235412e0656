/*
 * Destroys a transform's children by walking its own copy of the child list, so the loop does not
 * depend on that list staying unchanged meanwhile.
 */
#include "Library/Utility/TransformHelper.h"

#include "Core/Utility/Errors.h"
#include "Engine/Scene/SceneObject.h"

namespace Core::Utility::TransformHelper {

void DestroyChildren(Engine::Transform* transform) {
    if (!transform) throw ArgumentMissingError("this");
    const std::vector<Engine::Transform*> children = transform->Children();  // counted before any goes
    for (Engine::Transform* child : children) Engine::SceneObject::Destroy(&child->GetSceneObject());
}

}  // namespace Core::Utility::TransformHelper
