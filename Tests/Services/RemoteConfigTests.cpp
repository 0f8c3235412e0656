/*
 * Checks how config values are read back by type and what is left after damaged input. Loading
 * from text or from a file fills one shared set of values, and a lookup returns the default passed
 * to it when the key is missing or holds another type. Teardown clears the set, so no test sees
 * the values of the one before.
 */
#include "Engine/Services/RemoteConfig.h"

#include <gtest/gtest.h>

#include <fstream>

#include "Engine/Log/Log.h"
#include "Tests/Support/TempFolder.h"

namespace {

using namespace Engine;

constexpr const char* Config = R"({
    "isRemoveAdsOn": true,
    "isTutorialOn": 1,
    "loadingSceneDelayTime": 2.5,
    "levelLoopStartLevel": 4,
    "wholeFloat": 3.0,
    "bigInt": 4294967296,
    "levels": "1_2_3,4_5,6",
    "boolText": "true",
    "nothing": null,
    "list": [1, 2]
})";

class RemoteConfigTest : public ::testing::Test {
protected:
    void TearDown() override { RemoteConfig::Clear(); }
};

TEST_F(RemoteConfigTest, TypedLookupsTakeOnlyValuesOfTheirTypeElseTheDefault) {
    Log::Capture capture;
    RemoteConfig::LoadFromText(Config);
    EXPECT_TRUE(capture.Lines().empty());

    // Bools are only JSON booleans.
    EXPECT_TRUE(RemoteConfig::GetBool("isRemoveAdsOn", false));
    // The value is the number 1, which does not count as true.
    EXPECT_FALSE(RemoteConfig::GetBool("isTutorialOn", false));
    EXPECT_TRUE(RemoteConfig::GetBool("boolText", true));
    EXPECT_TRUE(RemoteConfig::GetBool("missing", true));
    // An int is a float; a float is an int only when whole and in range.
    EXPECT_FLOAT_EQ(RemoteConfig::GetFloat("loadingSceneDelayTime", 0.f), 2.5f);
    EXPECT_FLOAT_EQ(RemoteConfig::GetFloat("levelLoopStartLevel", 0.f), 4.f);
    EXPECT_FLOAT_EQ(RemoteConfig::GetFloat("levels", 1.5f), 1.5f);
    EXPECT_EQ(RemoteConfig::GetInt("levelLoopStartLevel", 0), 4);
    EXPECT_EQ(RemoteConfig::GetInt("wholeFloat", 0), 3);
    // 2.5 is refused, not cut to 2.
    EXPECT_EQ(RemoteConfig::GetInt("loadingSceneDelayTime", -1), -1);
    // 4294967296 is 2^32, which cut to 32 bits would give 0; the -1 shows that the range is
    // checked.
    EXPECT_EQ(RemoteConfig::GetInt("bigInt", -1), -1);
    EXPECT_EQ(RemoteConfig::GetInt("isRemoveAdsOn", -1), -1);
    EXPECT_EQ(RemoteConfig::GetString("levels", ""), "1_2_3,4_5,6");
    EXPECT_EQ(RemoteConfig::GetString("levelLoopStartLevel", "d"), "d");
    EXPECT_EQ(RemoteConfig::GetString("nothing", "d"), "d");
    EXPECT_EQ(RemoteConfig::GetInt("list", 9), 9);

    RemoteConfig::Clear();
    EXPECT_EQ(RemoteConfig::GetString("levels", "d"), "d");
}

TEST_F(RemoteConfigTest, LoadReadsTheFile) {
    Tests::TempFolder temp;
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // Load reads it.
    std::ofstream(temp / "remote.json") << Config;
    EXPECT_TRUE(RemoteConfig::Load(temp / "remote.json"));
    EXPECT_EQ(RemoteConfig::GetInt("levelLoopStartLevel", 0), 4);
}

TEST_F(RemoteConfigTest, AFewDamagedValuesTakeTheirDefaultsAndTheRestCounts) {
    Log::Capture capture;
    // 1e400 is beyond the largest double, about 1.8e308, and the byte 0xFF never occurs in valid
    // UTF-8. These are the two damaged values; `levels` must survive beside them.
    RemoteConfig::LoadFromText("{\"levels\": \"1_2\", \"loadingSceneDelayTime\": 1e400, \"name\": \"\xff\"}");
    EXPECT_EQ(capture.Count(Log::Level::Warning, "2 damaged"), 1);
    EXPECT_EQ(RemoteConfig::GetString("levels", ""), "1_2");
    EXPECT_FLOAT_EQ(RemoteConfig::GetFloat("loadingSceneDelayTime", 2.0f), 2.0f);
}

TEST_F(RemoteConfigTest, MissingOrBrokenFileGivesEveryDefaultWithOneWarning) {
    Tests::TempFolder temp;
    // In turn: text cut off inside a string, an empty file, and two valid JSON documents whose top
    // level is not an object.
    const std::string broken[] = {"{\"levels\": \"1_2", "", "[1, 2]", "\"text\""};
    for (const std::string& text : broken) {
        SCOPED_TRACE(text);
        std::ofstream(temp / "remote.json", std::ios::trunc) << text;
        // Good values go in first, so the 0 below proves that a failed load drops them; otherwise
        // the lookup would still give 4.
        RemoteConfig::LoadFromText(Config);
        Log::Capture capture;
        EXPECT_FALSE(RemoteConfig::Load(temp / "remote.json"));
        EXPECT_EQ(capture.Lines().size(), 1u);
        EXPECT_EQ(capture.Count(Log::Level::Warning, "remote.json"), 1);
        EXPECT_EQ(RemoteConfig::GetInt("levelLoopStartLevel", 0), 0);
    }

    RemoteConfig::LoadFromText(Config);
    Log::Capture capture;
    EXPECT_FALSE(RemoteConfig::Load(temp / "absent.json"));
    EXPECT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Count(Log::Level::Warning, "absent.json"), 1);
    // The values loaded above hold true for this key, so false shows that a missing file drops
    // them too.
    EXPECT_FALSE(RemoteConfig::GetBool("isRemoveAdsOn", false));
}

}  // namespace
