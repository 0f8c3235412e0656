#include "Scenes/GameScenes.h"

#include <algorithm>
#include <cstdio>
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
#include "Scripts/Flow/UnplayableLevelSkip.h"

namespace Strongbox {

namespace {

constexpr int MaxLevelNumber = 32767;  // level numbers are 16-bit

std::string LevelPath(int level) { return Engine::Resources::PathOf(LevelFileName(level)); }

// A level's file is read when its scene loads; a file that turned bad since start-up is refused
// for the rest of the run, and play goes on to the next playable level.
Engine::SceneBuilder LevelFromFile(int number, std::string path) {
    return [number, path = std::move(path)](Engine::Scene& scene) {
        std::string error;
        if (auto level = LoadLevelFile(path, &error)) {
            PlayableLevel::Build(scene, *level);
        } else {
            Engine::Log::Error("level not played: {}", error);
            LevelCatalog::Refuse(number);
            Engine::SceneObject::Create("UnplayableLevel")->AddComponent<UnplayableLevelSkip>();
        }
    };
}

// The highest level number with a file: a gap (one file missing) leaves out that level alone.
int HighestLevelFile() {
    int highest = 0;
    for (const std::string& name : Engine::Resources::ListFiles("Levels", ".json")) {
        const std::string file = std::filesystem::path(name).filename().string();
        int number = 0;
        if (std::sscanf(file.c_str(), "level_%d.json", &number) == 1 && number > 0 && number <= MaxLevelNumber &&
            file == fmt::format("level_{:03d}.json", number))
            highest = std::max(highest, number);
    }
    return highest;
}

// A level plays when its file is there and the game accepts it; each file is read once to know,
// and a refused one says why that once (the flow then says what it does about it).
std::function<bool(int)> PlayableLevels(int levelFiles) {
    auto known = std::make_shared<std::map<int, bool>>();
    return [levelFiles, known](int level) {
        if (level < 1 || level > levelFiles) return false;
        auto it = known->find(level);
        if (it == known->end()) {
            std::string error;
            const bool playable = LoadLevelFile(LevelPath(level), &error).has_value();
            if (!playable) Engine::Log::Warning("level {} is refused: {}", level, error);
            it = known->emplace(level, playable).first;
        }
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

// 0 the splash scene, 1 "GameScene" with the loading bar, then level n at position n + 1 up to
// the highest Levels/level_NNN.json (a missing one has its place, and is not playable). The renderer's placeholder comes last, for
// --scene Placeholder. The splash scene loads first unless --scene names another ("Level 3").
void RegisterGameScenes(Engine::App& app, const StartupSettings& settings) {
    // The first scene that loads makes what the whole run needs: the long-lived managers (the
    // start-up scenes make their own; a level started with --scene would have no way on without
    // them) and the autoplay driver, so "--autoplay --scene \"Level 120\"" plays as well.
    auto firstBuilt = std::make_shared<bool>(false);
    auto firstScene = [firstBuilt, autoplay = settings.autoplay](bool makesManagers, Engine::SceneBuilder build) {
        return [=, build = std::move(build)](Engine::Scene& scene) {
            const bool first = !*firstBuilt;
            *firstBuilt = true;
            if (first && !makesManagers) StartupScenes::BuildPersistentManagers();
            build(scene);
            if (first && autoplay)
                Engine::SceneObject::Create("AutoPlayer")->AddComponent<AutoPlayer>()->solutionOf = SolutionOf;
        };
    };
    app.AddScene(StartupScenes::SplashSceneName, firstScene(true, StartupScenes::BuildSplash));
    app.AddScene(StartupScenes::LoadingSceneName, firstScene(true, StartupScenes::BuildLoading));
    const int highest = HighestLevelFile();
    for (int n = 1; n <= highest; ++n) app.AddScene(LevelSceneName(n), firstScene(false, LevelFromFile(n, LevelPath(n))));
    if (app.SceneCount() == LevelScenePosition(1)) Engine::Log::Warning("no level files under {}", LevelPath(1));
    LevelCatalog::SetPlayable(PlayableLevels(app.SceneCount() - LevelScenePosition(1)));
    DailyScene::Register(app, [firstScene](Engine::SceneBuilder build) { return firstScene(false, std::move(build)); });
    app.AddScene(PlaceholderSceneName, BuildPlaceholderScene);
    if (!settings.firstScene.empty())
        app.LoadScene(settings.firstScene);
    else
        app.LoadScene(0);
}

}  // namespace Strongbox
