/*
 * Opens a ServicesContext as a game run would, and checks what the services see while it lives and
 * what is left once it closes. Store, RemoteConfig and Analytics are reached through static calls,
 * so one context is closed before the next opens. What passes from one run to the next goes
 * through files in the data folder.
 */
#include "Engine/Services/ServicesContext.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Engine/Log/Log.h"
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
        // Without settings nothing is saved, so the 9 stored here goes with the scope and the last
        // context reads 3.
        ServicesContext services;
        EXPECT_FALSE(services.Saving());
        EXPECT_FALSE(Store::HasKey("LevelIndex"));
        Store::SetInt("LevelIndex", 9);
    }
    // The next run reads what the first one saved.
    ServicesContext again(settings);
    EXPECT_EQ(Store::GetInt("LevelIndex"), 3);
}

TEST(ServicesContext, AnAnalyticsLogNamingOneOfTheSavesFilesIsRefused) {
    Tests::TempFolder temp;
    const std::string data = temp / "data";
    std::filesystem::create_directories(data);
    std::filesystem::create_symlink(data + "/prefs.json", data + "/link.jsonl");
    // Covers the save itself and its temporary, lock and corrupt siblings, with detours through
    // ./, ../ and a symlink, so comparing the paths as plain text would not be enough.
    for (const std::string log : {data + "/prefs.json", data + "/prefs.json.tmp", data + "/./prefs.lock",
                                  temp / "data/../data/prefs.json.corrupt", data + "/link.jsonl"}) {
        // A report before the run's first save, and one after it; then the game is killed.
        for (const bool saveFirst : {false, true}) {
            SCOPED_TRACE(log + (saveFirst ? ", after a save" : ", before any save"));
            // Written anew each round, so damage done through one log path can't carry over into
            // the next.
            std::ofstream(data + "/prefs.json", std::ios::trunc) << R"({"coin": "12"})";
            Log::Capture capture;
            {
                ServicesContext services({data, "", log});
                EXPECT_EQ(capture.Count(Log::Level::Warning, "one of the save's own files"), 1);
                if (saveFirst) Store::SetInt("LevelIndex", 2);
                Analytics::LevelStarted(1, {});
            }
            ServicesContext again({data, "", ""});
            EXPECT_EQ(Store::GetString("coin"), "12") << "the save is whole";
        }
    }
    // Same folder but a name of its own: the refusal is about the file, not where it lies.
    ServicesContext fine({data, "", data + "/analytics.jsonl"});
    Analytics::LevelStarted(1, {});
    // Measured while the context is still open, so the event has to reach the disk without waiting
    // for the close.
    EXPECT_GT(std::filesystem::file_size(data + "/analytics.jsonl"), 0u);
}

}  // namespace
