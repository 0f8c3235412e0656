#include "Engine/Store/Store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "Engine/Json/Json.h"
#include "Engine/Log/Log.h"
#include "Engine/Store/AtomicFile.h"
#include "Engine/Store/WholeFile.h"
#include "Tests/Support/TempFolder.h"

namespace {

using namespace Engine;
namespace fs = std::filesystem;

std::string ReadFile(const std::string& path) { return Engine::ReadWholeFile(path).value_or(""); }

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
    const std::string awkward = "quote \" backslash \\ newline \n tab \t nul-free \x01 \xc3\xa9\xe2\x82\xac \xf0\x9f\x94\x91";
    const std::string awkwardKey = "cl\xc3\xa9 \"1\"";
    ASSERT_TRUE(Store::Open(dataDir));  // makes the folder and its parents
    EXPECT_EQ(Store::Path(), prefs);
    Store::SetInt("LevelIndex", 7);
    Store::SetInt("negative", -2147483647 - 1);
    Store::SetString("coin", "12345");
    Store::SetString(awkwardKey, awkward);
    Store::SetInt("gone", 1);
    Store::DeleteKey("gone");
    EXPECT_TRUE(Json::Parse(ReadFile(prefs)).has_value());

    Store::Close();
    ASSERT_TRUE(Store::Open(dataDir));
    EXPECT_EQ(Store::GetInt("LevelIndex"), 7);
    EXPECT_EQ(Store::GetInt("negative"), -2147483647 - 1);
    EXPECT_EQ(Store::GetString("coin"), "12345");
    EXPECT_EQ(Store::GetString(awkwardKey), awkward);
    EXPECT_FALSE(Store::HasKey("gone"));
    EXPECT_EQ(Store::GetInt("totalPlayedLevel", 1), 1);

    Store::DeleteAll();
    Store::Close();
    ASSERT_TRUE(Store::Open(dataDir));
    EXPECT_FALSE(Store::HasKey("LevelIndex"));
}

// Each key is read on its own: a clear meaning in the wrong type is taken, a number beyond 32 bits
// is clamped, anything else falls back for that key alone; each with one warning naming the key.
TEST_F(StoreTest, EachKeyIsReadOnItsOwnWithAWarningNamingABadOne) {
    struct Case {
        const char* file;
        const char* key;
        int asInt;                // GetInt(key, -1)
        const char* asText;       // GetString(key, "none")
        const char* warning;      // in the one warning, or "" for none
    };
    const Case cases[] = {
        {R"({"coin": 500})", "coin", 500, "500", "coin"},
        {R"({"LevelIndex": "9"})", "LevelIndex", 9, "9", "LevelIndex"},
        {R"({"LevelIndex": 1.0})", "LevelIndex", 1, "1.0", "LevelIndex"},
        {R"({"LevelIndex": 1.5})", "LevelIndex", -1, "1.5", "LevelIndex"},
        {R"({"totalPlayedLevel": 4294967296})", "totalPlayedLevel", 2147483647, "4294967296", "totalPlayedLevel"},
        {R"({"groupLevelIndex": -9999999999})", "groupLevelIndex", -2147483647 - 1, "-9999999999", "groupLevelIndex"},
        {R"({"isAudio": true})", "isAudio", -1, "none", "isAudio"},
        {R"({"coin": ["1"]})", "coin", -1, "none", "coin"},
        {R"({"coin": "12x"})", "coin", -1, "12x", "coin"},
    };
    fs::create_directories(dataDir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        WriteFile(prefs, std::string(R"({"Sound": true, "LevelIndex2": 3, )") + (c.file + 1));
        Log::Capture capture;
        ASSERT_TRUE(Store::Open(dataDir));
        EXPECT_FALSE(fs::exists(prefs + ".corrupt")) << "one odd value never costs the whole save";
        EXPECT_EQ(Store::GetInt("LevelIndex2"), 3) << "the other keys are read";
        EXPECT_EQ(Store::GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(Store::GetString(c.key, "none"), c.asText);
        EXPECT_EQ(Store::GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(capture.Lines().size(), 1u) << "one warning per key, however often it is read";
        EXPECT_EQ(capture.Count(Log::Level::Warning, c.key), 1);

        // A key the game does not know is kept through a save.
        Store::SetInt("LevelIndex2", 4);
        Store::Close();
        ASSERT_TRUE(Store::Open(dataDir));
        EXPECT_EQ(Json::Parse(ReadFile(prefs))->at("Sound"), true);
        Store::Close();
    }
}

TEST_F(StoreTest, DamagedFileIsMovedAsideToANewCopyAndPlayStartsFromDefaults) {
    const std::string broken[] = {
        "{\"LevelIndex\": 3, \"coin\": \"1",  // torn mid-write
        "",
        "[1, 2, 3]",
        "{\"coin\": \"12\", \"\xff\": }",  // damaged beyond a mend
    };
    fs::create_directories(dataDir);
    WriteFile(prefs + ".corrupt", "an older corrupt file, maybe the one holding the coins");
    for (size_t i = 0; i < std::size(broken); ++i) {
        const std::string& text = broken[i];
        SCOPED_TRACE(text);
        WriteFile(prefs, text);
        Log::Capture capture;
        ASSERT_TRUE(Store::Open(dataDir));
        EXPECT_EQ(capture.Count(Log::Level::Warning, "prefs.json"), 1);
        EXPECT_EQ(capture.Lines().size(), 1u);
        EXPECT_FALSE(fs::exists(prefs));
        EXPECT_EQ(ReadFile(prefs + ".corrupt." + std::to_string(i + 2)), text) << "each copy has its own name";
        EXPECT_EQ(ReadFile(prefs + ".corrupt"), "an older corrupt file, maybe the one holding the coins");
        EXPECT_FALSE(Store::HasKey("LevelIndex"));

        Store::SetInt("LevelIndex", 2);
        Store::Close();
        ASSERT_TRUE(Store::Open(dataDir));
        EXPECT_EQ(Store::GetInt("LevelIndex"), 2);
        Store::Close();
    }
    // With every copy taken, the oldest gives way: the copies stay a few.
    fs::last_write_time(prefs + ".corrupt.3", fs::file_time_type::clock::now() - std::chrono::hours(48));
    WriteFile(prefs, "{");
    ASSERT_TRUE(Store::Open(dataDir));
    EXPECT_EQ(ReadFile(prefs + ".corrupt.3"), "{");
    int copies = 0;
    for (const auto& entry : fs::directory_iterator(dataDir))
        copies += entry.path().filename().string().rfind("prefs.json.corrupt", 0) == 0;
    EXPECT_EQ(copies, Store::MaxCorruptCopies);
}

// A save that is JSON but for a few damaged values (a number beyond any number, bytes that are
// not UTF-8, a raw control character) keeps every other key; the file as it was is copied aside.
TEST_F(StoreTest, AFewDamagedValuesAreMendedAndTheRestOfTheSaveKept) {
    struct Case {
        const char* damage;  // one more key in a save holding the coins and the position
        const char* key;
        int asInt;           // GetInt(key, -1)
        const char* asText;  // GetString(key, "none")
    };
    const Case cases[] = {
        {R"("junk": 1e400)", "junk", -1, "none"},
        {R"("LevelIndex2": -1e400)", "LevelIndex2", -1, "none"},
        {"\"name\": \"a\xff\xc0\x80" "b\"", "name", -1, "a\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd" "b"},
        {"\"\xed\xa0\x80\": 1", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd", 1, "1"},
        {"\"tab\": \"a\tb\"", "tab", -1, "a\tb"},
    };
    fs::create_directories(dataDir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        fs::remove(prefs + ".corrupt");
        const std::string text = std::string(R"({"coin": "500", "LevelIndex": 30, )") + c.damage + "}";
        WriteFile(prefs, text);
        Log::Capture capture;
        ASSERT_TRUE(Store::Open(dataDir));
        EXPECT_EQ(capture.Count(Log::Level::Warning, "damaged value"), 1);
        EXPECT_EQ(ReadFile(prefs + ".corrupt"), text) << "the file as it was is kept";
        EXPECT_EQ(Store::GetString("coin"), "500");
        EXPECT_EQ(Store::GetInt("LevelIndex"), 30);
        EXPECT_EQ(Store::GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(Store::GetString(c.key, "none"), c.asText);
        Store::SetInt("LevelIndex", 31);
        Store::Close();
        Log::Capture quiet;
        ASSERT_TRUE(Store::Open(dataDir));
        EXPECT_EQ(quiet.Count(Log::Level::Warning, "damaged"), 0) << "the next save is whole";
        EXPECT_EQ(Store::GetString("coin"), "500");
        Store::Close();
    }
}

// A save near the size limit, made of keys the game does not know: the store's next write must
// still be one the next start reads, with the coins in it.
TEST_F(StoreTest, ASaveNearTheSizeLimitIsWrittenSoTheNextStartStillReadsIt) {
    fs::create_directories(dataDir);
    for (const size_t filler : {MaxInputFileBytes * 15 / 16, MaxInputFileBytes - 64}) {
        SCOPED_TRACE(filler);
        std::string text = R"({"coin": "77", "junk": [)";
        while (text.size() + 10 < filler) text += "1234567,";
        text += "0]}";
        WriteFile(prefs, text);
        ASSERT_TRUE(Store::Open(dataDir));
        EXPECT_EQ(Store::GetString("coin"), "77");
        Store::SetInt("LevelIndex", 3);
        Store::SetString("tail", std::string(100, 'x'));  // whatever the game adds
        EXPECT_LE(fs::file_size(prefs), MaxInputFileBytes);
        Store::Close();
        ASSERT_TRUE(Store::Open(dataDir));
        EXPECT_FALSE(fs::exists(prefs + ".corrupt"));
        EXPECT_EQ(Store::GetString("coin"), "77");
        EXPECT_EQ(Store::GetInt("LevelIndex"), 3);
        Store::Close();
    }
}

// A save just under the limit that grows when written back (1e1 comes back as 10.0), its first
// write made before the coins are read: the game's own keys stay, the largest foreign one goes,
// and the file as it was is kept aside first.
TEST_F(StoreTest, TrimmingAnOversizedSaveNeverDropsAKeyTheGameOwns) {
    fs::create_directories(dataDir);
    std::string text = R"({"coin":"1500","totalPlayedLevelToDisplay":31,"tipShown_caves":1,"other":5,"junk":[)";
    while (text.size() + 8 < MaxInputFileBytes) text += "1e1,";
    text += "1]}";
    WriteFile(prefs, text);
    Store::Own({"coin", "totalPlayedLevelToDisplay", "tipShown_*"});
    ASSERT_TRUE(Store::Open(dataDir));
    Store::SetInt("groupLevelIndex", 0);  // the start-up rewind writes before anything reads the coins
    EXPECT_LE(fs::file_size(prefs), MaxInputFileBytes);
    EXPECT_EQ(ReadFile(prefs + ".untrimmed"), text);
    Store::Close();
    ASSERT_TRUE(Store::Open(dataDir));
    EXPECT_EQ(Store::GetString("coin"), "1500");
    EXPECT_EQ(Store::GetInt("totalPlayedLevelToDisplay"), 31);
    EXPECT_EQ(Store::GetInt("tipShown_caves"), 1);
    EXPECT_EQ(Store::GetInt("other"), 5) << "only as much is left out as the save needs";
    EXPECT_FALSE(Store::HasKey("junk"));
    Store::Own({});
}

TEST_F(StoreTest, SaveThatCannotBeReadIsLeftAsItIsAndPlayRunsFromMemory) {
    // A folder or a FIFO where the save should be: not ours to replace, and the open never waits.
    for (const bool fifo : {false, true}) {
        SCOPED_TRACE(fifo ? "fifo" : "folder");
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        if (fifo)
            ASSERT_EQ(::mkfifo(prefs.c_str(), 0644), 0);
        else
            fs::create_directory(prefs);
        Log::Capture capture;
        EXPECT_FALSE(Store::Open(dataDir));
        EXPECT_EQ(capture.Count(Log::Level::Warning, "prefs.json"), 1);
        EXPECT_TRUE(Store::Path().empty());
        Store::SetInt("LevelIndex", 2);
        EXPECT_EQ(Store::GetInt("LevelIndex"), 2);
        EXPECT_EQ(fs::is_fifo(prefs), fifo);
        EXPECT_EQ(fs::is_directory(prefs), !fifo);
        EXPECT_FALSE(fs::exists(prefs + ".corrupt"));
        Store::Close();
    }
}

TEST_F(StoreTest, BatchWritesEveryChangeInOneSaveWhenTheOutermostEnds) {
    ASSERT_TRUE(Store::Open(dataDir));
    {
        Store::Batch outer;
        Store::SetInt("totalPlayedLevel", 4);
        {
            Store::Batch inner;
            Store::SetInt("LevelIndex", 3);
            Store::SetString("coin", "15");
        }
        EXPECT_EQ(Store::Saves(), 0) << "an inner batch waits for the outer one";
        EXPECT_EQ(Store::GetInt("LevelIndex"), 3) << "memory changes at once";
    }
    EXPECT_EQ(Store::Saves(), 1);
    const auto saved = Json::Parse(ReadFile(prefs));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->at("totalPlayedLevel"), 4);
    EXPECT_EQ(saved->at("coin"), "15");
    { Store::Batch nothing; }
    EXPECT_EQ(Store::Saves(), 1) << "a batch without changes writes nothing";
}

TEST_F(StoreTest, SecondGameOnTheSameFolderIsToldAndPlaysWithoutSaving) {
    ASSERT_TRUE(Store::Open(dataDir));
    Store::SetInt("LevelIndex", 5);
    const std::string saved = ReadFile(prefs);
    // The first game keeps its lock; the second one opens the folder from another process.
    const pid_t child = ::fork();
    if (child == 0) {
        Log::Capture capture;
        const bool opened = Store::Open(dataDir);
        const bool told = capture.Count(Log::Level::Warning, "another game") == 1;
        const bool reads = Store::GetInt("LevelIndex") == 5;
        Store::SetInt("LevelIndex", 9);
        ::_exit(!opened && told && reads && Store::Path().empty() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ReadFile(prefs), saved);
    Store::Close();
    ASSERT_TRUE(Store::Open(dataDir)) << "the lock goes with the game that held it";
}

// The lock is the folder's own: nothing done to a file in it lets a second game save there.
TEST_F(StoreTest, WhateverHappensToTheLockFileASecondGameStillDoesNotSave) {
    const std::string lockFile = dataDir + "/" + Store::LockFileName;
    for (const char* what : {"a folder where the lock file went", "the lock file deleted under the game"}) {
        SCOPED_TRACE(what);
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        const bool folder = what[0] == 'a';
        if (folder) fs::create_directory(lockFile);
        else WriteFile(lockFile, "");
        ASSERT_TRUE(Store::Open(dataDir));
        if (!folder) fs::remove(lockFile);
        Store::SetInt("LevelIndex", 5);
        const pid_t child = ::fork();
        if (child == 0) {
            Log::Capture capture;
            const bool opened = Store::Open(dataDir);
            const bool told = capture.Count(Log::Level::Warning, "another game") == 1;
            ::_exit(!opened && told && Store::WhyNotSaving() == Store::NotSaving::AnotherGame ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        Store::SetInt("LevelIndex", 6);
        EXPECT_EQ(Store::FailedWrites(), 0);
        EXPECT_EQ(Store::WhyNotSaving(), Store::NotSaving::No);
        Store::Close();
    }
}

// Should two writers ever meet on one save (an older build beside this one), each renames a
// temporary file of its own, written whole: a reader never finds the save torn or empty.
TEST_F(StoreTest, TwoWritersRacingOnOneSaveNeverLeaveItTornOrEmpty) {
    fs::create_directories(dataDir);
    ASSERT_TRUE(Store::WriteFileAtomically(prefs, R"({"coin": "0"})", nullptr));
    constexpr int Writes = 150;
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = ::fork();
        if (writers[w] == 0) {
            const std::string filler(4096 + w * 1000, 'a' + w);
            for (int i = 0; i < Writes; ++i)
                Store::WriteFileAtomically(prefs, fmt::format(R"({{"coin": "{}", "note": "{}"}})", i, filler), nullptr);
            ::_exit(0);
        }
    }
    int reads = 0, bad = 0, running = 2;
    while (running > 0) {
        ++reads;
        const std::optional<Json::Value> json = Json::Parse(ReadFile(prefs));
        if (!json || !json->contains("coin")) ++bad;
        for (pid_t& writer : writers)
            if (writer > 0 && ::waitpid(writer, nullptr, WNOHANG) == writer) {
                writer = 0;
                --running;
            }
    }
    EXPECT_EQ(bad, 0) << "of " << reads << " reads";
    for (const auto& entry : fs::directory_iterator(dataDir))
        EXPECT_EQ(entry.path().filename(), "prefs.json") << "a temporary file was left";
}

TEST_F(StoreTest, TempFileLeftByACrashIsRemovedAndTheLastSaveKept) {
    fs::create_directories(dataDir);
    WriteFile(prefs, "{\"LevelIndex\": 5}");
    WriteFile(prefs + ".tmp", "{\"LevelIndex\": 6, \"co");
    WriteFile(prefs + ".tmp.Ab12xY", "{\"LevelIndex\": 7, \"co");
    WriteFile(prefs + ".tmp.notours", "kept");
    Log::Capture capture;
    ASSERT_TRUE(Store::Open(dataDir));
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_EQ(Store::GetInt("LevelIndex"), 5);
    EXPECT_FALSE(fs::exists(prefs + ".tmp"));
    EXPECT_FALSE(fs::exists(prefs + ".tmp.Ab12xY"));
    EXPECT_TRUE(fs::exists(prefs + ".tmp.notours"));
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
    const std::string lastGood = ReadFile(prefs);

    breakFolder(dataDir);
    {
        Log::Capture capture;
        Store::SetInt("LevelIndex", 2);
        Store::SetString("coin", "40");
        EXPECT_EQ(capture.Count(Log::Level::Error, "prefs.json"), 2);
    }
    EXPECT_EQ(Store::FailedWrites(), 2);
    EXPECT_EQ(Store::WhyNotSaving(), Store::NotSaving::WriteFailed);
    EXPECT_EQ(Store::GetInt("LevelIndex"), 2);
    EXPECT_EQ(Store::GetString("coin"), "40");
    EXPECT_EQ(ReadFile(prefs), lastGood);

    repairFolder(dataDir);
    Store::SetInt("isAudio", 0);
    EXPECT_EQ(Store::FailedWrites(), 2);
    Store::Close();
    ASSERT_TRUE(Store::Open(dataDir));
    EXPECT_EQ(Store::FailedWrites(), 0);
    EXPECT_EQ(Store::GetInt("LevelIndex"), 2);
    EXPECT_EQ(Store::GetString("coin"), "40");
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

TEST_F(StoreTest, FailedWriteOfAFullDiskKeepsTheValueInMemory) {
    // A file-size limit of one byte fails the write the way a full disk does, for every user.
    ExpectFailedWriteKeepsProgress(
        dataDir,
        [](const std::string&) {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit tiny{1, RLIM_INFINITY};
            ::setrlimit(RLIMIT_FSIZE, &tiny);
        },
        [](const std::string&) {
            const rlimit none{RLIM_INFINITY, RLIM_INFINITY};
            ::setrlimit(RLIMIT_FSIZE, &none);
            ::signal(SIGXFSZ, SIG_DFL);
        });
}

// The browser build copies the save folder into lasting storage after each save: the hook must
// come once per write that reached the disk (one for a whole batch), with the file already whole.
std::vector<std::string> savesSeen;
std::string hookPrefs;
void SeeSave() { savesSeen.push_back(ReadFile(hookPrefs)); }

TEST_F(StoreTest, AfterSaveHookRunsOncePerCompletedWrite) {
    savesSeen.clear();
    hookPrefs = prefs;
    Store::SetAfterSave(SeeSave);
    Store::SetInt("LevelIndex", 1);  // in memory: nothing written, nothing to copy
    EXPECT_TRUE(savesSeen.empty());

    ASSERT_TRUE(Store::Open(dataDir));
    Store::SetInt("LevelIndex", 2);
    {
        Store::Batch batch;
        Store::SetInt("totalPlayedLevel", 3);
        Store::SetString("coin", "15");
        EXPECT_EQ(savesSeen.size(), 1u);
    }
    ASSERT_EQ(savesSeen.size(), 2u);
    EXPECT_NE(savesSeen[0].find("\"LevelIndex\": 2"), std::string::npos);
    EXPECT_NE(savesSeen[1].find("\"coin\": \"15\""), std::string::npos);
    EXPECT_NE(savesSeen[1].find("\"totalPlayedLevel\": 3"), std::string::npos);

    if (::geteuid() != 0) {  // root writes into a read-only folder anyway
        ::chmod(dataDir.c_str(), 0555);
        Store::SetInt("LevelIndex", 4);
        ::chmod(dataDir.c_str(), 0755);
        EXPECT_EQ(savesSeen.size(), 2u) << "a failed write has nothing new to copy";
    }
    Store::SetAfterSave(nullptr);
}

}  // namespace
