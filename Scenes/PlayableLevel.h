#pragma once
// A whole level scene as the game plays it: the board and its managers (LevelScene), the coins
// (ScoreManager) and the screens (LevelInterface).
//
//   app.AddScene("Level 1", [level](Engine::Scene& s) { PlayableLevel::Build(s, level); });
#include "Engine/Scene/Scene.h"
#include "Scenes/LevelData.h"

namespace PlayableLevel {
void Build(Engine::Scene& scene, const LevelData& level);
}
