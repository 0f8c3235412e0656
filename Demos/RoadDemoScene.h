#pragma once
// The road demo: the road-and-vehicle board built from a level data file.
#include <memory>
#include <string>

#include "Demos/Road/GridSystemData.h"

namespace Engine { class Scene; }

namespace Strongbox {
// The level data of `path`, else the shipped demo level; nullptr (logged) when unreadable; empty
// `path` means the shipped one.
std::shared_ptr<const GridSystemData> LoadRoadLevel(const std::string& path);
void BuildRoadDemo(Engine::Scene& scene, std::shared_ptr<const GridSystemData> level);
}  // namespace Strongbox
