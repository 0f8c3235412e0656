#include "Scenes/GameScenes.h"

#include <filesystem>
#include <string>

#include <fmt/format.h>

#include "Engine/Log/Log.h"
#include "Engine/Scene/App.h"
#include "Engine/Services/Resources.h"
#include "Main/Commands.h"
#include "Main/PlaceholderScene.h"
#include "Scenes/LevelData.h"
#include "Scenes/LevelScene.h"

namespace Strongbox {

namespace {

// A level's file is read when its scene loads; a file that is refused leaves the scene empty.
Engine::SceneBuilder LevelFromFile(std::string path) {
    return [path = std::move(path)](Engine::Scene&) {
        std::string error;
        if (auto level = LoadLevelFile(path, &error))
            LevelScene::Build(*level);
        else
            Engine::Log::Error("level not played: {}", error);
    };
}

}  // namespace

std::string LevelSceneName(int level) { return fmt::format("Level {}", level); }

// Placeholders stand at positions 0 and 1 until the splash and loading scenes exist, and the
// first one loads unless --scene names another ("Level 3"); level n is at position n + 1, one
// for each Levels/level_NNN.json in a row from level 1.
void RegisterGameScenes(Engine::App& app, const Options& options) {
    app.AddScene("Placeholder", BuildPlaceholderScene);
    app.AddScene("GameScene", [](Engine::Scene&) {});
    for (int n = 1;; ++n) {
        const std::string path = Engine::Resources::PathOf(LevelFileName(n));
        if (!std::filesystem::exists(path)) break;
        app.AddScene(LevelSceneName(n), LevelFromFile(path));
    }
    if (!options.scene.empty())
        app.LoadScene(options.scene);
    else
        app.LoadScene(0);
}

}  // namespace Strongbox
