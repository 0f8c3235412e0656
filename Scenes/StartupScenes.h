#pragma once
// Builds the two start-up scenes:
// - the splash scene (scene-list position 0): the title, and the long-lived managers
//   (ABManager, ScenesManager, AudioManager with the game's sounds), which persist from here on;
//   SplashController loads "GameScene" after 0.2 s;
// - "GameScene" (position 1): the loading bar, which fills over the remote loading delay and then
//   loads the level of the saved position; behind it, in a window, the world warms up (WorldWarmUp.h).
//   It carries its own copies of the managers, so it also
//   works when started on its own; a copy whose manager already lives removes itself.
#include "Engine/Scene/Scene.h"

namespace StartupScenes {

constexpr const char* SplashSceneName = "Splash";
constexpr const char* LoadingSceneName = "GameScene";

void BuildSplash(Engine::Scene& scene);
void BuildLoading(Engine::Scene& scene);
// The long-lived managers, each on its own root object.
void BuildPersistentManagers();

}  // namespace StartupScenes
