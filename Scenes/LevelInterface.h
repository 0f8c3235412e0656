#pragma once
// Builds the interface of a level scene and hands every
// element to the scene's UIManager: the gameplay overlay (settings button, "Lv" pill, coin
// counter, bundle bar), the win and lose screens, the settings menu and the privacy panel.
// It also dresses the tutorial hand when the scene has one.
//
//   LevelScene::Build(level);         // the board and the managers
//   LevelInterface::Build(scene);     // then the screens
#include <string>

#include "Engine/Scene/Scene.h"

class UIManager;
struct LevelData;

namespace LevelInterface {

// The privacy text of the in-game panel.
extern const char* const PrivacyText;

// Builds into `scene` (inside its build). Uses the scene's "UIManager" object when there is one,
// else makes it; returns the manager. With the level's data, a stage's first level also gets
// its tip card (the stage name and the tip, once).
UIManager* Build(Engine::Scene& scene, const LevelData* level = nullptr);

}  // namespace LevelInterface
