#pragma once
// Builds the testers' debug menu on the level overlay: the frame
// counter with the scene's name, a coin grant, and a level field with its jump button. It shows
// only when the remote flag "isShowDebugMenu" is on (the shipped default is off).
//
//   LevelInterface::Build(scene);   // the overlay first
//   DebugMenu::Build(scene);
#include "Engine/Scene/Scene.h"

namespace DebugMenu {

constexpr int CoinGrant = 1000;

void Build(Engine::Scene& scene);

}  // namespace DebugMenu
