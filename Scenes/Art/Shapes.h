#pragma once
// Mesh shapes of our own that the engine's MeshFactory has no word for: a square socket with a
// recessed floor, a tube swept along a path (a lock's shackle), a subdivided ground plane with a
// colour gradient, and a helper that moves a mesh by a transform.
//
//   auto socket = Art::Shapes::Socket({0.94f, 0.94f}, {0.62f, 0.62f}, 0.2f);  // slot 0 rim, slot 1 pit
//   auto shackle = Art::Shapes::SweptTube(Art::Shapes::ShacklePath(0.22f, 0.3f, 0.12f), 0.05f, 10);
//   auto part = Art::Shapes::Moved(cube, Engine::Vec3(0, 0.5f, 0));
#include <functional>
#include <memory>
#include <vector>

#include "Engine/Math/Color.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshFactory.h"

namespace Art::Shapes {

// A rectangular frame (`outer` x and z sizes) around a rectangular pit (`inner`), its top at
// y = 0 and the pit's floor at y = -depth. Submesh 0: the frame's top, its outer sides and the
// pit's walls; 1: the pit floor.
std::shared_ptr<Engine::Mesh> Socket(Engine::Vec2 outer, Engine::Vec2 inner, float depth);

// A round tube of `radius` along the points of `path` (which must not double back on itself),
// with flat caps at both ends.
std::shared_ptr<Engine::Mesh> SweptTube(const std::vector<Engine::Vec3>& path, float radius, int sides);
// The path of a lock's shackle in the x-y plane: an arch of `halfWidth` over y = 0 whose left leg
// goes down `leftLeg` and right leg `rightLeg`.
std::vector<Engine::Vec3> ShacklePath(float halfWidth, float leftLeg, float rightLeg);

// A flat x-z plane of width x depth, cut into columns x rows quads, each vertex coloured by
// `shade(u, v)` with u, v in 0..1 across it.
std::shared_ptr<Engine::Mesh> ShadedPlane(float width, float depth, int columns, int rows,
                                          const std::function<Engine::Color(float, float)>& shade);

// A rectangle in the x-y plane facing -z with its own vertex colour at each corner: bottom left,
// bottom right, top right, top left.
std::shared_ptr<Engine::Mesh> ShadedQuad(float width, float height, const Engine::Color corners[4]);

// Merge part helpers: a mesh moved, turned (Euler degrees) and scaled, in material slot `slot`.
Engine::MeshFactory::MeshPart Moved(std::shared_ptr<const Engine::Mesh> mesh, Engine::Vec3 offset, int slot = 0);
Engine::MeshFactory::MeshPart Placed(std::shared_ptr<const Engine::Mesh> mesh, Engine::Vec3 offset,
                                     Engine::Vec3 eulerDegrees, Engine::Vec3 scale = Engine::Vec3(1.0f),
                                     int slot = 0);

}  // namespace Art::Shapes
