/*
 * Checks how the remote "levels" text becomes a flat list and bundles, and how the position moves
 * over them: by wins, by looping past the end and by the rewind at start-up. The scenes are empty,
 * so only the sequence logic runs and no level is played. A test loads the remote text, makes the
 * managers, steps one frame to restore the position, and then alternates IncreaseLevelIndex() with
 * LoadScene(). Tests of the parsing alone skip that frame.
 */
#include <gtest/gtest.h>

#include "Engine/Log/Log.h"
#include "Engine/Scene/App.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Services/RemoteConfig.h"
#include "Engine/Services/ServicesContext.h"
#include "Engine/Store/Store.h"
#include "Scripts/Flow/ABManager.h"
#include "Scripts/Flow/ScenesManager.h"

using namespace Engine;

namespace {

// An app with a scene list long enough for the levels, the two managers made from remote values
// and a fresh in-memory store.
struct Sequence {
    // Declared first, so it is made before the app and destroyed after it.
    ServicesContext services;
    App app;
    ABManager* ab = nullptr;
    ScenesManager* scenes = nullptr;

    explicit Sequence(const std::string& remoteJson) {
        // Has to come before the managers are added: the parsing tests read their lists without
        // ever calling Start().
        RemoteConfig::LoadFromText(remoteJson);
        // Level n sits at position n + 1, so the highest level played here, 9, needs position 10.
        for (int i = 0; i < 14; ++i) app.AddScene("scene" + std::to_string(i), [](Scene&) {});
        BuildScope build;
        SceneObject* o = SceneObject::Create("Managers");
        ab = o->AddComponent<ABManager>();
        scenes = o->AddComponent<ScenesManager>();
    }

    void Start() { app.StepFrames(1); }  // the managers' first frame restores the position
    int Level() const { return scenes->CurrentLevelNumber(); }
    void Win() {
        // The increase may leave the position past the end of the list, and it is LoadScene() that
        // loops it back, so the two must run in this order.
        scenes->IncreaseLevelIndex();
        scenes->LoadScene();
        app.StepFrames(1);
    }
};

constexpr const char* WorkedExample =
    R"({"levels": "1_2_3,4_5,6", "levelLoopStartLevel": 4, "is_level_bundle_system_on": true})";

}  // namespace

// Commas separate bundles and underscores separate the levels within one.
TEST(LevelSequence, LevelsTextGivesTheFlatListAndTheGroups) {
    Sequence s(R"({"levels": "1_2_3,4_5,6"})");
    EXPECT_EQ(s.ab->levelsList, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    ASSERT_EQ(s.ab->groupedLevels.size(), 3u);
    EXPECT_EQ(s.ab->groupedLevels[1].levels, (std::vector<int>{4, 5}));
}

TEST(LevelSequence, ElementsReadTheirFirstRunOfDigits) {
    struct Case {
        const char* text;
        std::vector<int> levels;
    };
    // Only the first run of digits counts, so "7ab2" is 7 and not 72. A skipped element leaves no
    // gap: "5_abc_6" gives two levels.
    const Case cases[] = {
        {"7ab2", {7}}, {" 8", {8}}, {"x9", {9}}, {"12b3_12b_12", {12, 12, 12}}, {"0007", {7}},
        {"5_abc_6", {5, 6}},   // no digits: skipped with a warning
        {"99999_3", {3}},      // beyond 16 bits: skipped
    };
    for (const Case& c : cases) {
        Log::Capture log;
        Sequence s(std::string(R"({"levels": ")") + c.text + "\"}");
        EXPECT_EQ(s.ab->levelsList, c.levels) << c.text;
    }
}

TEST(LevelSequence, WorkedExampleRunsThroughTheBundlesAndLoops) {
    Sequence s(WorkedExample);
    s.Start();
    EXPECT_EQ(s.Level(), 1);
    s.scenes->LoadScene();
    s.app.StepFrames(1);
    EXPECT_EQ(s.app.ActiveScene().BuildIndex(), 2) << "level n is scene-list position n + 1";

    s.Win();
    s.Win();
    EXPECT_EQ(s.scenes->groupLevelIndex, 2);
    // The third win leaves [1, 2, 3], so the flat position goes on to 3 while the stage starts
    // again at 0.
    s.Win();
    EXPECT_EQ(s.Level(), 4);
    EXPECT_EQ(s.scenes->levelIndex, 3);
    EXPECT_EQ(s.scenes->groupLevelIndex, 0);
    s.Win();
    s.Win();
    EXPECT_EQ(s.Level(), 6);
    s.scenes->IncreaseLevelIndex();  // after level 6 the position is past the end
    EXPECT_EQ(s.scenes->levelIndex, 6);
    EXPECT_FALSE(s.scenes->currentLevelGroup);
    // Level 4 is the loop start and the fourth place in the list, so the position becomes 3, the
    // first stage of [4, 5].
    s.scenes->LoadScene();
    EXPECT_EQ(s.Level(), 4);
    EXPECT_EQ(s.scenes->levelIndex, 3);
    EXPECT_EQ(Store::GetInt("groupLevelIndex", -1), 0);
    EXPECT_EQ(Store::GetInt("LevelIndex", -1), 6) << "the next win writes the looped position";
}

TEST(LevelSequence, StartUpRewindsToTheFirstStageOfTheBundle) {
    ServicesContext services;
    // Stage 2 of [1, 2, 3] with two stages already won. The rewind takes those two off the
    // position and the total, so 2 becomes 0 and 3 becomes 1.
    Store::SetInt("LevelIndex", 2);
    Store::SetInt("groupLevelIndex", 2);
    Store::SetInt("totalPlayedLevel", 3);
    Store::SetInt("totalPlayedLevelToDisplay", 1);
    RemoteConfig::LoadFromText(WorkedExample);
    App app;
    for (int i = 0; i < 8; ++i) app.AddScene("scene" + std::to_string(i), [](Scene&) {});
    ScenesManager* scenes = nullptr;
    {
        BuildScope build;
        SceneObject* o = SceneObject::Create("Managers");
        o->AddComponent<ABManager>();
        scenes = o->AddComponent<ScenesManager>();
    }
    app.StepFrames(1);
    EXPECT_EQ(scenes->levelIndex, 0);
    EXPECT_EQ(scenes->groupLevelIndex, 0);
    EXPECT_EQ(Store::GetInt("totalPlayedLevel", -1), 1);
    EXPECT_EQ(Store::GetInt("groupLevelIndex", -1), 0);
    EXPECT_EQ(Store::GetInt("totalPlayedLevelToDisplay", -1), 1) << "the shown number stays";
}

TEST(LevelSequence, LoopStartInTheMiddleOfABundleStartsAtTheBundle) {
    Sequence s(R"({"levels": "1_2_3,4_5,6", "levelLoopStartLevel": 5})");
    s.Start();
    // Puts the position just past the six levels without playing them. Level 5 is the second stage
    // of [4, 5], so the loop goes back one further, to level 4.
    s.scenes->levelIndex = 6;
    s.scenes->LoadScene();
    EXPECT_EQ(s.Level(), 4);
}

// A level's place in the list is its position, not its number: a list that names a level twice
// plays every place, and each repeated bundle counts as a bundle.
TEST(LevelSequence, RepeatedLevelsAreEachPlayedAtTheirOwnPlace) {
    struct Case {
        const char* levels;
        std::vector<int> played;
    };
    for (const Case& c : {Case{"1_2_3,1_2_3,4_5_6", {1, 2, 3, 1, 2, 3, 4, 5, 6, 1}},
                          Case{"1_1_1,1_1_1", {1, 1, 1, 1, 1, 1, 1}}}) {
        Sequence s(std::string(R"({"levels": ")") + c.levels + R"(", "levelLoopStartLevel": 1})");
        s.Start();
        s.scenes->LoadScene();
        std::vector<int> played, groups;
        for (size_t i = 0; i < c.played.size(); ++i) {
            // Recorded before the win, so the first entry is the starting level and the last one
            // shows the loop back to level 1.
            played.push_back(s.Level());
            groups.push_back(s.scenes->currentLevelGroupIndex);
            s.Win();
        }
        EXPECT_EQ(played, c.played) << c.levels;
        // Looking the level up by its number would find level 1 in the first bundle and give 0.
        EXPECT_EQ(groups[3], 1) << c.levels << ": the fourth place is in the second bundle";
    }
}

TEST(LevelSequence, BundleOfOneMovesOnWithEveryWin) {
    Sequence s(R"({"levels": "1,2,3", "levelLoopStartLevel": 1})");
    s.Start();
    s.Win();
    EXPECT_EQ(s.Level(), 2);
    // The only stage is 0, so each win finishes a bundle and the stage never moves.
    EXPECT_EQ(s.scenes->groupLevelIndex, 0);
}

TEST(LevelSequence, WithoutBundlesTheFlatPositionNamesTheLevel) {
    Sequence s(R"({"levels": "1_2_3,4_5,6", "levelLoopStartLevel": 1, "is_level_bundle_system_on": false})");
    s.Start();
    s.Win();
    s.Win();
    EXPECT_EQ(s.Level(), 3);
    s.scenes->levelIndex = 6;
    s.scenes->LoadScene();
    // The loop start of 1 is used as an index here, so it picks the second entry, level 2. With
    // bundles on, the same value names level 1.
    EXPECT_EQ(s.scenes->levelIndex, 1) << "past the end, the loop start is a flat position";
    EXPECT_EQ(s.Level(), 2);
}

TEST(LevelSequence, MissingLoopStartLevelFallsBackToTheFirstBundle) {
    // Captured before the managers are made, so the warning is caught whether it comes from
    // parsing or from the loop.
    Log::Capture log;
    Sequence s(R"({"levels": "1_2,3", "levelLoopStartLevel": 42})");
    s.Start();
    s.scenes->levelIndex = 9;
    s.scenes->LoadScene();
    EXPECT_EQ(s.Level(), 1);
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "levelLoopStartLevel"));
}
