#include "Scenes/GameScenes.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "Engine/Log/Log.h"
#include "Engine/Scene/App.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Services/Resources.h"
#include "Scenes/LevelData.h"
#include "Scenes/PlaceholderScene.h"
#include "Scenes/PlayableLevel.h"
#include "Scenes/DailyScene.h"
#include "Scenes/StartupScenes.h"
#include "Scenes/StartupSettings.h"
#include "Scripts/Debug/AutoPlayer.h"
#include "Scripts/Flow/LevelCatalog.h"

namespace Strongbox {

namespace {

std::string LevelPath(int level) { return Engine::Resources::PathOf(LevelFileName(level)); }

// A level's file is read when its scene loads; a file that is refused leaves the scene empty.
Engine::SceneBuilder LevelFromFile(std::string path) {
    return [path = std::move(path)](Engine::Scene& scene) {
        std::string error;
        if (auto level = LoadLevelFile(path, &error)) {
            PlayableLevel::Build(scene, *level);
        } else {
            Engine::Log::Error("level not played: {}", error);
        }
    };
}

// A level plays when its file is there and the game accepts it; each file is read once to know.
std::function<bool(int)> PlayableLevels(int levelFiles) {
    auto known = std::make_shared<std::map<int, bool>>();
    return [levelFiles, known](int level) {
        if (level < 1 || level > levelFiles) return false;
        auto it = known->find(level);
        if (it == known->end()) it = known->emplace(level, LoadLevelFile(LevelPath(level)).has_value()).first;
        return it->second;
    };
}

constexpr const char* PlaceholderSceneName = "Placeholder";

AutoPlayer::Solution SolutionOf(int level) {
    auto data = LoadLevelFile(LevelPath(level));
    return data ? AutoPlayer::Solution{data->solution, data->tapGap} : AutoPlayer::Solution{};
}

}  // namespace

std::string LevelSceneName(int level) { return fmt::format("Level {}", level); }

// 0 the splash scene (with the long-lived managers, and the autoplay driver when asked for),
// 1 "GameScene" with the loading bar, then level n at position n + 1 for each
// Levels/level_NNN.json in a row from level 1. The renderer's placeholder comes last, for
// --scene Placeholder. The splash scene loads first unless --scene names another ("Level 3").
void RegisterGameScenes(Engine::App& app, const StartupSettings& settings) {
    const bool autoplay = settings.autoplay;
    app.AddScene(StartupScenes::SplashSceneName, [autoplay](Engine::Scene& scene) {
        StartupScenes::BuildSplash(scene);
        if (autoplay) Engine::SceneObject::Create("AutoPlayer")->AddComponent<AutoPlayer>()->solutionOf = SolutionOf;
    });
    app.AddScene(StartupScenes::LoadingSceneName, StartupScenes::BuildLoading);
    for (int n = 1;; ++n) {
        const std::string path = LevelPath(n);
        if (!std::filesystem::exists(path)) break;
        app.AddScene(LevelSceneName(n), LevelFromFile(path));
    }
    if (app.SceneCount() == LevelScenePosition(1)) Engine::Log::Warning("no level files under {}", LevelPath(1));
    LevelCatalog::SetPlayable(PlayableLevels(app.SceneCount() - LevelScenePosition(1)));
    DailyScene::Register(app);
    app.AddScene(PlaceholderSceneName, BuildPlaceholderScene);
    if (!settings.firstScene.empty())
        app.LoadScene(settings.firstScene);
    else
        app.LoadScene(0);
}

}  // namespace Strongbox
