#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "Engine/Json/Json.h"
#include "Engine/Scene/App.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Services/RemoteConfig.h"
#include "Engine/Services/Resources.h"
#include "Scripts/Flow/ABManager.h"

using namespace Engine;

// The shipped remote values and the built-in defaults name the same order, and that order plays
// every shipped level file once, from level 1 up.
TEST(ShippedConfig, LevelOrderCoversEveryShippedLevel) {
    const auto text = Resources::ReadText("remote-config.json");
    ASSERT_TRUE(text);
    const auto json = Json::Parse(*text);
    ASSERT_TRUE(json && json->is_object());
    EXPECT_EQ((*json)["levels"].get<std::string>(), ABManager::ShippedLevels);
    EXPECT_EQ((*json)["levelLoopStartLevel"].get<int>(), ABManager::ShippedLoopStartLevel);

    RemoteConfig::Clear();
    App app;
    ABManager* ab = SceneObject::Create("AB")->AddComponent<ABManager>();
    const size_t shipped = Resources::ListFiles("Levels", ".json").size();
    ASSERT_GT(shipped, 0u);
    std::vector<int> expected(shipped);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(ab->levelsList, expected);
    EXPECT_NE(std::find(ab->levelsList.begin(), ab->levelsList.end(), ab->levelLoopStartLevel), ab->levelsList.end());
}
