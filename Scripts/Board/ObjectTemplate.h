#pragma once
// A template object: makes one fresh copy of a piece (a road tile, a car...) each time it is
// called, as the level's builder needs them. An empty template, or one that returns nullptr,
// places nothing.
//
//   ObjectTemplate cone = [mesh, material] {
//       SceneObject* o = SceneObject::Create("Cone");
//       ...;                                  // its renderer, its components
//       return o;
//   };
#include <functional>

#include "Engine/Scene/SceneObject.h"

using ObjectTemplate = std::function<Engine::SceneObject*()>;
