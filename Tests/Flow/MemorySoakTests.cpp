// The real game, headless and playing itself through 10,000 levels, with its resident memory
// sampled as it goes: after the first thousand levels it does not grow (nothing keeps a record
// per level or per sound without bound).
//
// STRONGBOX_SOAK_LEVELS=N plays N levels instead, for a longer soak than the test run.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "Tests/Support/TempFolder.h"

#ifdef STRONGBOX_BINARY

namespace {

constexpr const char* QuickLevel = R"({"columns": 14, "rows": 17, "mergeSlots": 3, "goals": [1], "tapGap": 0.4,
 "cells": [{"x": 5, "z": 16, "state": "Key", "key": 0},
           {"x": 6, "z": 16, "state": "Key", "key": 0},
           {"x": 7, "z": 16, "state": "Key", "key": 0}],
 "solution": [[5, 16], [6, 16], [7, 16]]})";
constexpr const char* Remote = R"({"levels": "1_2_3,4_5_6,7_8_9", "levelLoopStartLevel": 1,
                                   "is_level_bundle_system_on": true, "loadingSceneDelayTime": 0})";
constexpr int WarmUpLevels = 1000;
constexpr double SecondsPerLevel = 30.0;  // far more game time than a level takes: the count stops the run
constexpr long AllowedGrowthKb = 2048;    // an allocator's slack, far below 1 KB a level

int SoakLevels() {
    const char* text = std::getenv("STRONGBOX_SOAK_LEVELS");
    const int n = text ? std::atoi(text) : 0;
    return n > WarmUpLevels ? n : 10000;
}

long ResidentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

constexpr std::string_view Completed = "{\"event\": \"level_completed\"";

// Counts the completions in the growing analytics log, reading only what is new.
struct CompletionCounter {
    std::string path;
    std::streamoff offset = 0;
    std::string partial;
    int count = 0;
    int Update() {
        std::ifstream in(path, std::ios::binary);
        if (!in) return count;
        in.seekg(offset);
        std::string chunk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        offset += static_cast<std::streamoff>(chunk.size());
        partial += chunk;
        size_t start = 0;
        for (size_t end; (end = partial.find('\n', start)) != std::string::npos; start = end + 1)
            count += partial.compare(start, Completed.size(), Completed) == 0;
        partial.erase(0, start);
        return count;
    }
};

// The save and the log go to a memory file system when there is one: the soak measures memory,
// and the disk's flushes (three saves a level) would only make it slower.
struct DataFolder {
    std::string path;
    explicit DataFolder(const std::string& fallback) : path(fallback) {
        char pattern[] = "/dev/shm/strongbox-soak-XXXXXX";
        if (std::filesystem::is_directory("/dev/shm"))
            if (const char* made = ::mkdtemp(pattern)) path = made;
    }
    ~DataFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

}  // namespace

TEST(MemorySoak, TenThousandLevelsOfAutoplayDoNotGrowAfterTheFirstThousand) {
    Tests::TempFolder folder;
    const std::string assets = folder / "assets";
    DataFolder dataFolder(folder / "data");
    const std::string data = dataFolder.path + "/data";
    std::filesystem::create_directories(assets + "/Levels");
    for (int n = 1; n <= 9; ++n) std::ofstream(assets + "/Levels/level_00" + std::to_string(n) + ".json") << QuickLevel;
    std::ofstream(assets + "/remote-config.json") << Remote;
    const int levels = SoakLevels();
    const std::string seconds = std::to_string(levels * SecondsPerLevel);

    const pid_t pid = ::fork();
    if (pid == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        ::execl(STRONGBOX_BINARY, STRONGBOX_BINARY, "--headless", "--autoplay", "--seconds", seconds.c_str(),
                "--data-dir", data.c_str(), "--assets", assets.c_str(), "--remote-config",
                (assets + "/remote-config.json").c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ASSERT_GT(pid, 0);
    CompletionCounter completions{data + "/analytics.jsonl"};
    long afterWarmUp = -1, peakAfterWarmUp = 0, atEnd = -1;
    bool exited = false;
    while (true) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const int done = completions.Update();
        const long rss = ResidentKb(pid);
        if (int status = 0; ::waitpid(pid, &status, WNOHANG) == pid) {
            exited = true;
            break;
        }
        if (done >= WarmUpLevels && afterWarmUp < 0) afterWarmUp = rss;
        if (afterWarmUp >= 0) peakAfterWarmUp = std::max(peakAfterWarmUp, rss);
        if (done >= levels) {
            atEnd = rss;
            break;
        }
    }
    if (!exited) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    ASSERT_FALSE(exited) << "the game stopped after " << completions.count << " levels";
    ASSERT_GT(afterWarmUp, 0);
    std::printf("resident memory: %ld KB after %d levels, %ld KB after %d (peak %ld KB)\n", afterWarmUp, WarmUpLevels,
                atEnd, completions.count, peakAfterWarmUp);
    EXPECT_LE(peakAfterWarmUp - afterWarmUp, AllowedGrowthKb)
        << "memory grew from " << afterWarmUp << " KB to " << peakAfterWarmUp << " KB over "
        << completions.count - WarmUpLevels << " levels";
}

#endif
