#include "Engine/Services/ServicesContext.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Engine/Services/Analytics.h"
#include "Engine/Services/PrivacyView.h"
#include "Engine/Services/RemoteConfig.h"
#include "Engine/Store/Store.h"
#include "Tests/Support/TempFolder.h"

namespace {

using namespace Engine;

TEST(ServicesContext, OpensEveryServiceOfARunAndLeavesNothingForTheNext) {
    Tests::TempFolder temp;
    const std::string data = temp / "data";
    const std::string remote = temp / "remote.json";
    std::ofstream(remote) << R"({"levelLoopStartLevel": 7})";
    const ServicesContext::Settings settings{data, remote, data + "/analytics.jsonl"};
    {
        ServicesContext services(settings);
        EXPECT_TRUE(ServicesContext::IsOpen());
        EXPECT_TRUE(services.Saving());
        EXPECT_EQ(RemoteConfig::GetInt("levelLoopStartLevel", 0), 7);
        Store::SetInt("LevelIndex", 3);
        Analytics::LevelStarted(1, {});
        PrivacyView::SetOpener([] {});
    }
    EXPECT_FALSE(ServicesContext::IsOpen());
    EXPECT_TRUE(Store::Path().empty());
    EXPECT_FALSE(Store::HasKey("LevelIndex"));
    EXPECT_EQ(RemoteConfig::GetInt("levelLoopStartLevel", 0), 0);
    EXPECT_TRUE(Analytics::Reports().empty());
    EXPECT_TRUE(std::filesystem::file_size(data + "/analytics.jsonl") > 0);

    // A fresh context for a test: nothing of the run before, and nothing on the disk.
    {
        ServicesContext services;
        EXPECT_FALSE(services.Saving());
        EXPECT_FALSE(Store::HasKey("LevelIndex"));
        Store::SetInt("LevelIndex", 9);
    }
    // The next run reads what the first one saved.
    ServicesContext again(settings);
    EXPECT_EQ(Store::GetInt("LevelIndex"), 3);
}

}  // namespace
