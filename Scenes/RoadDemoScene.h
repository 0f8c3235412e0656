#pragma once
// The road demo: the road-and-vehicle board built from a level data file.
#include <memory>

#include "Scripts/Board/GridSystemData.h"

namespace Engine { class Scene; }

namespace Strongbox {
struct Options;
// The level data of --level-data, else the shipped demo level; nullptr (logged) when unreadable.
std::shared_ptr<const GridSystemData> LoadRoadLevel(const Options& options);
void BuildRoadDemo(Engine::Scene& scene, std::shared_ptr<const GridSystemData> level);
}  // namespace Strongbox
