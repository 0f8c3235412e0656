#pragma once
// The game's scene list: 0 the splash scene, 1 "GameScene" (the loading bar), and level n at
// position n + 1, each built from Assets/.
namespace Engine { class App; }

namespace Strongbox {
struct Options;
// Registers every scene of the game and requests the first one.
void RegisterGameScenes(Engine::App& app, const Options& options);
}  // namespace Strongbox
