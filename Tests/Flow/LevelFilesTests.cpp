// The game's own scene list over a folder of level files: a missing file is left out alone and
// the stored position keeps its meaning, and a file that turns bad while the game runs is
// passed over for the next playable level instead of leaving an empty scene.
#include <gtest/gtest.h>

#include <filesystem>

#include "Engine/Log/Log.h"
#include "Engine/Scene/App.h"
#include "Engine/Services/RemoteConfig.h"
#include "Engine/Services/Resources.h"
#include "Engine/Services/ServicesContext.h"
#include "Engine/Store/Store.h"
#include "Scenes/GameScenes.h"
#include "Scenes/StartupSettings.h"
#include "Scripts/Flow/LevelCatalog.h"
#include "Scripts/Flow/ScenesManager.h"
#include "Tests/Support/GameFiles.h"
#include "Tests/Support/TempFolder.h"

namespace {

using namespace Engine;

struct GameOnFiles {
    Tests::TempFolder folder;
    ServicesContext services;
    std::optional<App> app;

    explicit GameOnFiles(int levelFiles) {
        for (int n = 1; n <= levelFiles; ++n)
            Tests::WriteFile(LevelFile(n), Tests::WinnableLevel);
        Resources::SetRoot(folder / "assets");
        RemoteConfig::LoadFromText(R"({"levels": "1_2_3,4_5_6,7_8_9", "levelLoopStartLevel": 1,
                                      "is_level_bundle_system_on": true, "loadingSceneDelayTime": 0})");
    }
    ~GameOnFiles() {
        app.reset();
        LevelCatalog::SetPlayable(nullptr);
        Resources::SetRoot("");
        RemoteConfig::Clear();
    }
    std::string LevelFile(int n) const { return folder / ("assets/Levels/level_00" + std::to_string(n) + ".json"); }
    void Start() {
        app.emplace();
        Strongbox::RegisterGameScenes(*app, Strongbox::StartupSettings{});
        RunUntilALevel();
    }
    int Level() { return app->ActiveScene().BuildIndex() - 1; }
    void RunUntilALevel() {
        for (int frame = 0; frame < 600; ++frame) {
            app->Frame(1.0 / 60.0);
            if (app->ActiveScene().BuildIndex() >= Strongbox::LevelScenePosition(1)) break;
        }
        app->Frame(1.0 / 60.0);
        app->Frame(1.0 / 60.0);
    }
};

TEST(LevelFiles, AMissingFileIsLeftOutAloneAndTheStoredPositionKeepsItsMeaning) {
    GameOnFiles game(9);
    std::filesystem::remove(game.LevelFile(2));
    Store::SetInt("LevelIndex", 4);  // level 5, the second stage of [4, 5, 6]
    Store::SetInt("groupLevelIndex", 1);
    Store::SetInt("totalPlayedLevel", 5);
    Log::Capture log;
    game.Start();
    EXPECT_EQ(game.Level(), 4) << "the bundle's first stage, not a loop back to the start";
    EXPECT_EQ(Store::GetInt("LevelIndex"), 4) << "never rewritten because a level is missing";
    EXPECT_TRUE(LevelCatalog::IsPlayable(9));
    EXPECT_FALSE(LevelCatalog::IsPlayable(2));
}

TEST(LevelFiles, AFileThatTurnsBadAfterStartIsPassedOverForTheNextPlayableLevel) {
    GameOnFiles game(9);
    game.Start();
    ASSERT_EQ(game.Level(), 1);
    ASSERT_TRUE(LevelCatalog::IsPlayable(2));  // known good when play began
    Tests::WriteFile(game.LevelFile(2), R"({"columns": 14, "ro)");
    Log::Capture log;
    ScenesManager::Instance->IncreaseLevelIndex();  // level 1 won
    ScenesManager::Instance->LoadScene();
    game.RunUntilALevel();
    game.app->Frame(1.0 / 60.0);
    EXPECT_EQ(game.Level(), 3);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "level not played"));
    EXPECT_FALSE(LevelCatalog::IsPlayable(2));
}

}  // namespace
