#pragma once
#include "Engine/Scene/Transform.h"

namespace Core::Utility::TransformHelper {

// Destroys the scene object of every direct child (all of them go at the end of the frame).
// A missing transform is ArgumentMissingError("this").
void DestroyChildren(Engine::Transform* transform);

}  // namespace Core::Utility::TransformHelper
