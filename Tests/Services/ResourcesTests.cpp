/*
 * Checks how Resources finds its root folder, reads and lists files below it, and hands out assets
 * registered in memory. The fixture builds a small asset tree in a temporary folder and makes it
 * the root, and the tests compare calls against that known tree. The root, its search and the
 * registrations are static state that outlasts a test, so each change has to be undone.
 */
#include "Engine/Services/Resources.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "Engine/Log/Log.h"
#include "Tests/Support/TempFolder.h"

namespace {

using namespace Engine;
namespace fs = std::filesystem;

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(temp / "Assets/Levels/Old");
        for (const char* name : {"level_010.json", "level_002.json", "level_001.json", "notes.txt", "x.json.bak"})
            std::ofstream(temp / "Assets/Levels/" + name) << name;
        // Sits beside Assets, one level above the root, so an escaping path has a real file to
        // reach and nullopt can't just mean that it is missing.
        std::ofstream(temp / "secret.json") << "outside";
        Resources::SetRoot(temp / "Assets");
    }
    void TearDown() override {
        Resources::SetRoot("");
        Resources::ClearRegistered();
    }
    Tests::TempFolder temp;
};

TEST_F(ResourcesTest, FilesAreReadAndListedUnderTheRoot) {
    EXPECT_EQ(Resources::Root(), temp / "Assets");
    // SetUp makes no such file: PathOf gives a path whether or not anything is there.
    EXPECT_EQ(Resources::PathOf("remote-config.json"), temp / "Assets/remote-config.json");
    EXPECT_EQ(Resources::ReadText("Levels/level_002.json"), "level_002.json");
    EXPECT_EQ(Resources::ReadText("Levels/missing.json"), std::nullopt);
    EXPECT_EQ(Resources::ReadText("Levels"), std::nullopt);
    EXPECT_EQ(Resources::ListFiles("Levels", ".json"),
              (std::vector<std::string>{"Levels/level_001.json", "Levels/level_002.json", "Levels/level_010.json"}));
    // With no suffix to match, notes.txt and x.json.bak join the three levels; the folder Old is
    // not counted, or the size would be 6.
    EXPECT_EQ(Resources::ListFiles("Levels", "").size(), 5u);
    EXPECT_TRUE(Resources::ListFiles("Nowhere", ".json").empty());
}

TEST_F(ResourcesTest, PathsThatLeaveTheRootAreRefusedWithAWarning) {
    // The length 9 keeps the NUL and the x in the last path; without it the string would end at
    // "Levels/", a folder under the root.
    const std::vector<std::string> escapes = {"../secret.json", "Levels/../../secret.json", "/etc/hostname",
                                              temp / "secret.json", std::string("Levels/\0x", 9)};
    for (const std::string& path : escapes) {
        SCOPED_TRACE(path);
        Log::Capture capture;
        EXPECT_EQ(Resources::ReadText(path), std::nullopt);
        EXPECT_EQ(Resources::PathOf(path), "");
        EXPECT_TRUE(Resources::ListFiles(path, "").empty());
        EXPECT_EQ(capture.Count(Log::Level::Warning, "refused"), 3);
    }
}

TEST_F(ResourcesTest, RootFallsBackToTheEnvironmentThenThePlatformsSearchThenTheCurrentFolder) {
    Resources::SetRoot("");
    ::setenv("STRONGBOX_ASSETS", (temp / "Assets").c_str(), 1);
    EXPECT_EQ(Resources::Root(), temp / "Assets");
    ::unsetenv("STRONGBOX_ASSETS");
    Resources::SetRoot("");
    // The test binaries hand in the source tree's Assets/ as their platform's search.
    EXPECT_EQ(Resources::Root(), std::string(STRONGBOX_SOURCE_DIR) + "/Assets");

    // Static, so the lambda needs no capture and a later change to the string shows in the next
    // search.
    static std::string found;
    Resources::SetRootSearch([] { return found; });
    found = temp / "Found";
    Resources::SetRoot("");
    EXPECT_EQ(Resources::Root(), found);
    found.clear();  // a search that finds nothing
    Resources::SetRoot("");
    EXPECT_EQ(Resources::Root(), "Assets");
    // TearDown does not reset the search, so the source tree's one is put back here for later
    // tests.
    Resources::SetRootSearch([] { return std::string(STRONGBOX_SOURCE_DIR) + "/Assets"; });
}

struct Sprite {
    int id = 0;
};
struct Sound {
    int id = 0;
};

TEST_F(ResourcesTest, RegisteredAssetsLoadByPathAndTypeAndFolder) {
    Resources::Register("UI/coin", std::make_shared<Sprite>(Sprite{1}));
    Resources::Register("UI/gem", std::make_shared<Sprite>(Sprite{2}));
    // UIx begins with the same letters as UI but is another folder, so LoadAll must skip id 3.
    Resources::Register("UIx/star", std::make_shared<Sprite>(Sprite{3}));
    Resources::Register("UI/coin", std::make_shared<Sound>(Sound{4}));
    EXPECT_EQ(Resources::Load<Sprite>("UI/coin")->id, 1);
    EXPECT_EQ(Resources::Load<Sound>("UI/coin")->id, 4);
    EXPECT_EQ(Resources::Load<Sound>("UI/gem"), nullptr);
    auto all = Resources::LoadAll<Sprite>("UI");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->id, 1);
    EXPECT_EQ(all[1]->id, 2);

    Resources::ClearRegistered();
    EXPECT_EQ(Resources::Load<Sprite>("UI/coin"), nullptr);
    EXPECT_TRUE(Resources::LoadAll<Sound>("").empty());
}

}  // namespace
