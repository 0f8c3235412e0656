/*
 * Exercises the process-wide key-value store, which keeps its values in memory and, once opened on
 * a folder, saves them to prefs.json there with each change. Tests close and reopen the store to
 * prove that a value came from the disk. Some plant a broken or leftover file before Open, and
 * others make the folder unusable after Open so that saves fail. Close empties the store, so the
 * fixture calls it after each test to keep values from leaking into the next.
 */
#include "Engine/Store/Store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Engine/Json/Json.h"
#include "Engine/Log/Log.h"
#include "Tests/Support/TempFolder.h"

namespace {

using namespace Engine;
namespace fs = std::filesystem;

// A file that cannot be opened reads as empty text and raises no failure of its own.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The unnamed stream closes at the end of the statement, so the text is in the file before the
// caller goes on to open the store.
void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class StoreTest : public ::testing::Test {
protected:
    void TearDown() override { Store::Close(); }

    // Members are initialised in the order they are declared: temp must come before dataDir, which
    // is built from it, and dataDir before prefs.
    Tests::TempFolder temp;
    const std::string dataDir = temp / "nested/data";
    const std::string prefs = dataDir + "/prefs.json";
};

TEST_F(StoreTest, WithoutOpenValuesLiveInMemoryOnly) {
    EXPECT_TRUE(Store::Path().empty());
    Store::SetInt("LevelIndex", 4);
    Store::SetString("coin", "120");
    EXPECT_EQ(Store::GetInt("LevelIndex"), 4);
    EXPECT_EQ(Store::GetString("coin"), "120");
    EXPECT_EQ(Store::FailedWrites(), 0);
    // With no file behind the store, Close discards the values for good.
    Store::Close();
    EXPECT_FALSE(Store::HasKey("LevelIndex"));
}

TEST_F(StoreTest, ReopenReadsBackEveryValueWrittenBefore) {
    // Mixes characters that JSON has to escape, including the control byte 0x01, with UTF-8
    // sequences of two, three and four bytes.
    const std::string awkward = "quote \" backslash \\ newline \n tab \t nul-free \x01 \xc3\xa9\xe2\x82\xac \xf0\x9f\x94\x91";
    const std::string awkwardKey = "cl\xc3\xa9 \"1\"";
    ASSERT_TRUE(Store::Open(dataDir));  // makes the folder and its parents
    EXPECT_EQ(Store::Path(), prefs);
    Store::SetInt("LevelIndex", 7);
    // The lowest 32-bit int, written as a subtraction because 2147483648 by itself does not fit an
    // int.
    Store::SetInt("negative", -2147483647 - 1);
    Store::SetString("coin", "12345");
    Store::SetString(awkwardKey, awkward);
    Store::SetInt("gone", 1);
    Store::DeleteKey("gone");
    // The store is still open here, so the file must already be complete JSON without waiting for
    // Close.
    EXPECT_TRUE(Json::Parse(ReadFile(prefs)).has_value());

    Store::Close();
    ASSERT_TRUE(Store::Open(dataDir));
    EXPECT_EQ(Store::GetInt("LevelIndex"), 7);
    EXPECT_EQ(Store::GetInt("negative"), -2147483647 - 1);
    EXPECT_EQ(Store::GetString("coin"), "12345");
    EXPECT_EQ(Store::GetString(awkwardKey), awkward);
    EXPECT_FALSE(Store::HasKey("gone"));
    // A value of the other type reads as the fallback.
    EXPECT_EQ(Store::GetInt("coin", -1), -1);
    EXPECT_EQ(Store::GetString("LevelIndex", "none"), "none");
    EXPECT_EQ(Store::GetInt("totalPlayedLevel", 1), 1);

    // Reopening afterwards shows that the deletion reached the disk and did not just empty the
    // memory.
    Store::DeleteAll();
    Store::Close();
    ASSERT_TRUE(Store::Open(dataDir));
    EXPECT_FALSE(Store::HasKey("LevelIndex"));
}

TEST_F(StoreTest, UnreadableFileIsMovedAsideWithOneWarningAndPlayStartsFromDefaults) {
    // Several of these are valid JSON that the store still refuses: an array at the top, a
    // fraction, a boolean, and an integer too large for 32 bits. One such value is enough to
    // reject the whole file.
    const std::string broken[] = {
        "{\"LevelIndex\": 3, \"coin\": \"1",  // torn mid-write
        "",
        "[1, 2, 3]",
        "{\"LevelIndex\": 1.5}",
        "{\"isAudio\": true}",
        "{\"LevelIndex\": 4294967296}",
        "{\"coin\": \"\xff\xfe\"}",  // not UTF-8
    };
    fs::create_directories(dataDir);
    for (const std::string& text : broken) {
        SCOPED_TRACE(text);
        // An earlier .corrupt file is already there, so moving the new one aside has to replace
        // it; the check below expects the new text.
        WriteFile(prefs + ".corrupt", "an older corrupt file");
        WriteFile(prefs, text);
        Log::Capture capture;
        ASSERT_TRUE(Store::Open(dataDir));
        EXPECT_EQ(capture.Count(Log::Level::Warning, "prefs.json"), 1);
        EXPECT_EQ(capture.Lines().size(), 1u);
        // Open does not write a fresh file in place of the bad one; prefs.json returns with the
        // first save.
        EXPECT_FALSE(fs::exists(prefs));
        EXPECT_EQ(ReadFile(prefs + ".corrupt"), text);
        EXPECT_FALSE(Store::HasKey("LevelIndex"));
        EXPECT_EQ(Store::GetInt("isAudio", 1), 1);

        // A save and a reopen prove that the store is still writing to disk after the recovery,
        // not running in memory only.
        Store::SetInt("LevelIndex", 2);
        Store::Close();
        ASSERT_TRUE(Store::Open(dataDir));
        EXPECT_EQ(Store::GetInt("LevelIndex"), 2);
        Store::Close();
    }
}

TEST_F(StoreTest, TempFileLeftByACrashIsRemovedAndTheLastSaveKept) {
    fs::create_directories(dataDir);
    WriteFile(prefs, "{\"LevelIndex\": 5}");
    // The temporary file holds a newer value, 6, but is cut short. Reading 5 below shows that it
    // was dropped and not taken as the last save.
    WriteFile(prefs + ".tmp", "{\"LevelIndex\": 6, \"co");
    Log::Capture capture;
    ASSERT_TRUE(Store::Open(dataDir));
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_EQ(Store::GetInt("LevelIndex"), 5);
    EXPECT_FALSE(fs::exists(prefs + ".tmp"));
}

TEST_F(StoreTest, OpenFailsIntoMemoryWhenTheFolderCannotBeMade) {
    // A plain file where a parent folder is needed makes creating the folder fail for every user,
    // root included.
    WriteFile(temp / "file", "");
    Log::Capture capture;
    EXPECT_FALSE(Store::Open(temp / "file/data"));
    EXPECT_EQ(capture.Count(Log::Level::Warning, "file/data"), 1);
    EXPECT_TRUE(Store::Path().empty());
    Store::SetInt("LevelIndex", 3);
    EXPECT_EQ(Store::GetInt("LevelIndex"), 3);
}

// A failed save keeps the value in memory, leaves the last good file, is logged and counted,
// and the next save that succeeds carries the value to the disk.
void ExpectFailedWriteKeepsProgress(const std::string& dataDir, void (*breakFolder)(const std::string&),
                                    void (*repairFolder)(const std::string&)) {
    const std::string prefs = dataDir + "/prefs.json";
    ASSERT_TRUE(Store::Open(dataDir));
    Store::SetInt("LevelIndex", 1);
    // Taken while saves still work, so it holds LevelIndex 1 and can be compared with the file
    // after the failed saves.
    const std::string lastGood = ReadFile(prefs);

    breakFolder(dataDir);
    {
        Log::Capture capture;
        Store::SetInt("LevelIndex", 2);
        Store::SetString("coin", "40");
        // Two changes give two errors, because each Set tries its own save.
        EXPECT_EQ(capture.Count(Log::Level::Error, "prefs.json"), 2);
    }
    EXPECT_EQ(Store::FailedWrites(), 2);
    EXPECT_EQ(Store::GetInt("LevelIndex"), 2);
    EXPECT_EQ(Store::GetString("coin"), "40");
    EXPECT_EQ(ReadFile(prefs), lastGood);

    repairFolder(dataDir);
    // Only isAudio changes here, yet LevelIndex 2 and coin 40 are read back after the reopen. A
    // save therefore has to write the whole state, not just the key that was set.
    Store::SetInt("isAudio", 0);
    EXPECT_EQ(Store::FailedWrites(), 2);
    Store::Close();
    ASSERT_TRUE(Store::Open(dataDir));
    // The count of failures does not carry over Close and Open.
    EXPECT_EQ(Store::FailedWrites(), 0);
    EXPECT_EQ(Store::GetInt("LevelIndex"), 2);
    EXPECT_EQ(Store::GetString("coin"), "40");
    // The fallback 1 differs from the saved 0, so a 0 can only have come from the file.
    EXPECT_EQ(Store::GetInt("isAudio", 1), 0);
}

TEST_F(StoreTest, FailedWriteToAReadOnlyFolderKeepsTheValueInMemory) {
    fs::create_directories(dataDir);
    ::chmod(dataDir.c_str(), 0555);
    // Tries the read-only mode first, because root may write despite it and the saves would then
    // not fail. The mode is restored before the result is used, since the helper's first Open and
    // save need a writable folder.
    const bool bindsHere = ::access(dataDir.c_str(), W_OK) != 0;
    ::chmod(dataDir.c_str(), 0755);
    if (!bindsHere) GTEST_SKIP() << "folder permissions do not bind for this user (root)";
    // Lambdas without captures convert to the plain function pointers the helper takes, which is
    // why the folder arrives as an argument.
    ExpectFailedWriteKeepsProgress(
        dataDir, [](const std::string& dir) { ::chmod(dir.c_str(), 0555); },
        [](const std::string& dir) { ::chmod(dir.c_str(), 0755); });
}

TEST_F(StoreTest, FailedWriteWhenTheTempFileCannotBeMadeKeepsTheValueInMemory) {
    // A folder standing where the temporary file goes fails the save for every user, root too.
    ExpectFailedWriteKeepsProgress(
        dataDir, [](const std::string& dir) { fs::create_directory(dir + "/prefs.json.tmp"); },
        [](const std::string& dir) { fs::remove(dir + "/prefs.json.tmp"); });
}

}  // namespace
