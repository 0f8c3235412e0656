#pragma once
// Builds the reward pieces of a level scene and sets their fields: the PoolManager with
// every pool tag the fly-ins use (icon templates made in code: coin, heart, bomb, skip-it,
// trophy, ticket; the five spawners; the two ticket labels), the next-level button's coin
// fly-in into the coin counter, the icon registry with the counter's icon, and the pulses on
// the result screens.
//
//   LevelInterface::Build(scene);   // the screens first: the fly-ins land on them
//   LevelRewards::Build(scene);
#include "Engine/Scene/Scene.h"

namespace LevelRewards {

constexpr int IconPoolSize = 10;    // enough for a whole burst of coins without growing
constexpr int TokenPoolSize = 5;    // the icons no level hands out yet
constexpr int SpawnerPoolSize = 1;

void Build(Engine::Scene& scene);

}  // namespace LevelRewards
