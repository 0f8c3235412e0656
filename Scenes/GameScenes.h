#pragma once
// The game's scene list: 0 the splash scene, 1 "GameScene" (the loading bar), and level n at
// position n + 1, each built from Assets/.
#include <string>

namespace Engine { class App; }

namespace Strongbox {
struct StartupSettings;
// Registers every scene of the game and requests the first one (`settings.firstScene`, else
// position 0).
void RegisterGameScenes(Engine::App& app, const StartupSettings& settings);
// "Level n", the name of level n's scene, and its position in the scene list.
std::string LevelSceneName(int level);
constexpr int LevelScenePosition(int level) { return level + 1; }
}  // namespace Strongbox
