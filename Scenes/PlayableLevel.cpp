/*
 * Puts a playable level together in one call: board, camera, score object, interface, rewards and
 * debug menu are built in that order, and LevelScene::Build takes the level data alone.
 */
#include "Scenes/PlayableLevel.h"

#include "Engine/Scene/SceneObject.h"
#include "Scenes/LevelInterface.h"
#include "Scenes/DebugMenu.h"
#include "Scenes/LevelCamera.h"
#include "Scenes/LevelRewards.h"
#include "Scenes/LevelScene.h"
#include "Scripts/Flow/ScoreManager.h"

namespace PlayableLevel {

void Build(Engine::Scene& scene, const LevelData& level) {
    LevelScene::Build(level);
    LevelCamera::Dress(scene);
    Engine::SceneObject::Create("ScoreManager")->AddComponent<ScoreManager>();
    LevelInterface::Build(scene, &level);
    LevelRewards::Build(scene);
    DebugMenu::Build(scene);
}

}  // namespace PlayableLevel
