// The real game, headless and playing itself, killed with SIGKILL at every save it makes over
// several levels (just before and just after each save lands) and at random moments, each time
// resumed by the next run on the same data folder. After every kill the save parses, the coins
// never go down, every completed level has paid its coin exactly once, and the counters and the
// position agree with each other.
//
// STRONGBOX_KILL_ROUNDS=N sweeps the save points N times over (default 3) and makes N times the
// random kills, for a longer hunt than the test run.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "Tests/Support/GameFiles.h"
#include "Tests/Support/TempFolder.h"

extern char** environ;

#ifdef STRONGBOX_BINARY

namespace {

using nlohmann::json;

constexpr int LevelCount = 9;
constexpr int BundleSize = 3;
constexpr const char* BundleRemote = R"({"levels": "1_2_3,4_5_6,7_8_9", "levelLoopStartLevel": 1,
                                         "is_level_bundle_system_on": true, "loadingSceneDelayTime": 0.2})";
constexpr const char* FlatRemote = R"({"levels": "1_2_3_4_5_6_7_8_9", "levelLoopStartLevel": 0,
                                       "is_level_bundle_system_on": false, "loadingSceneDelayTime": 0.2})";
constexpr double RunSeconds = 40.0;  // about four levels of game time
constexpr int RandomKills = 40;      // per round
constexpr int MaxRandomDelayMs = 60;
constexpr int MaxSavePoints = 100;   // a sweep that never ends would be a fault of its own

int Rounds() {
    const char* text = std::getenv("STRONGBOX_KILL_ROUNDS");
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : 3;
}

struct Saved {
    int levelIndex = 0, groupLevelIndex = 0, totalPlayedLevel = 1, display = 1, coin = 0;
};

struct Game {
    Tests::TempFolder folder;
    std::string assets = folder / "assets";
    std::string data = folder / "data";
    bool bundles;
    int kills = 0;

    explicit Game(bool withBundles) : bundles(withBundles) {
        for (int n = 1; n <= LevelCount; ++n)
            Tests::WriteFile(assets + "/Levels/level_00" + std::to_string(n) + ".json", Tests::WinnableLevel);
        Tests::WriteFile(assets + "/remote-config.json", bundles ? BundleRemote : FlatRemote);
    }

    // Starts a run; `killAtSave` is handed to the store's kill hook ("" for none).
    pid_t Start(const std::string& killAtSave) {
        const std::string seconds = std::to_string(RunSeconds);
        const std::string remote = assets + "/remote-config.json";
        std::vector<std::string> args = {STRONGBOX_BINARY, "--headless", "--autoplay", "--seconds", seconds,
                                         "--data-dir", data, "--assets", assets, "--remote-config", remote};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            if (std::string(*e).rfind("STRONGBOX_KILL_AT_SAVE=", 0) != 0) env.emplace_back(*e);
        if (!killAtSave.empty()) env.push_back("STRONGBOX_KILL_AT_SAVE=" + killAtSave);
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        return failed ? -1 : pid;
    }
    // True when the run was killed, false when it ended by itself.
    static bool Killed(pid_t pid) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    testing::AssertionResult Read(Saved* out) const {
        const std::string path = data + "/prefs.json";
        if (!std::filesystem::exists(path)) {
            *out = Saved{};
            return testing::AssertionSuccess();
        }
        std::ifstream in(path);
        std::ostringstream text;
        text << in.rdbuf();
        const json saved = json::parse(text.str(), nullptr, false);
        if (saved.is_discarded() || !saved.is_object())
            return testing::AssertionFailure() << "the save does not parse: " << text.str();
        out->levelIndex = saved.value("LevelIndex", 0);
        out->groupLevelIndex = saved.value("groupLevelIndex", 0);
        out->totalPlayedLevel = saved.value("totalPlayedLevel", 1);
        out->display = saved.value("totalPlayedLevelToDisplay", out->totalPlayedLevel);
        out->coin = std::stoi(saved.value("coin", std::string("0")));
        return testing::AssertionSuccess();
    }

    // What one run may have changed: a rewind of the unfinished bundle at its start (bundles
    // only, and only once it landed), then some completions, each worth one coin.
    testing::AssertionResult Agrees(const Saved& before, const Saved& after) const {
        const int won = after.coin - before.coin;
        auto fail = [&] {
            return testing::AssertionFailure()
                   << "before: level index " << before.levelIndex << ", stage " << before.groupLevelIndex << ", played "
                   << before.totalPlayedLevel << ", shown " << before.display << ", coins " << before.coin
                   << "; after: " << after.levelIndex << ", " << after.groupLevelIndex << ", "
                   << after.totalPlayedLevel << ", " << after.display << ", " << after.coin;
        };
        if (won < 0) return fail() << ": coins went down";
        const int played = after.totalPlayedLevel - 1;
        if (bundles) {
            const bool rewound = after.totalPlayedLevel == before.totalPlayedLevel - before.groupLevelIndex + won;
            const bool notYet = won == 0 && after.totalPlayedLevel == before.totalPlayedLevel;
            if (!rewound && !notYet) return fail() << ": a completion and its coin came apart";
            if (after.groupLevelIndex != played % BundleSize) return fail() << ": the stage disagrees with the count";
            if (after.display != played / BundleSize + 1) return fail() << ": the shown number disagrees";
            if ((after.levelIndex % LevelCount) / BundleSize != (played % LevelCount) / BundleSize)
                return fail() << ": the position is in another bundle";
        } else {
            if (after.totalPlayedLevel != before.totalPlayedLevel + won)
                return fail() << ": a completion and its coin came apart";
            if (after.display != after.totalPlayedLevel) return fail() << ": the shown number disagrees";
            if (after.levelIndex % LevelCount != played % LevelCount) return fail() << ": the position disagrees";
        }
        return testing::AssertionSuccess();
    }

    // One run killed at the given save ("" plays out the run); checks what it left.
    bool RunAndCheck(const std::string& killAtSave, int randomDelayMs = -1) {
        Saved before, after;
        EXPECT_TRUE(Read(&before));
        const pid_t pid = Start(killAtSave);
        EXPECT_GT(pid, 0);
        if (pid <= 0) return false;
        if (randomDelayMs >= 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(randomDelayMs));
            ::kill(pid, SIGKILL);
        }
        const bool killed = Killed(pid);
        kills += killed;
        EXPECT_TRUE(Read(&after)) << "kill at save " << killAtSave;
        EXPECT_TRUE(Agrees(before, after)) << "kill at save " << killAtSave << ", delay " << randomDelayMs;
        return killed;
    }

    // Every save point of a run, just before and just after it lands; each kill is followed by
    // the next run resuming from what it left.
    void SweepSavePoints() {
        for (int n = 1; n <= MaxSavePoints; ++n) {
            const bool before = RunAndCheck("-" + std::to_string(n));
            const bool after = RunAndCheck(std::to_string(n));
            if (!before && !after) return;  // the run makes fewer saves than n
            if (testing::Test::HasFailure()) return;
        }
        ADD_FAILURE() << "a run made more than " << MaxSavePoints << " saves";
    }
};

void KillAndResume(bool bundles) {
    Game game(bundles);
    // Random kills fall within the time a whole run takes, however fast the game starts and runs:
    // a run that ends before its kill narrows the window, so on a busy machine, where one run
    // takes longer than the next, the kills still land mid-run.
    auto msSince = [](std::chrono::steady_clock::time_point start) {
        return static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
    };
    const auto start = std::chrono::steady_clock::now();
    game.RunAndCheck("");
    int windowMs = std::clamp(msSince(start) * 9 / 10, 2, MaxRandomDelayMs);
    std::mt19937 random(bundles ? 11u : 12u);
    for (int round = 0; round < Rounds() && !testing::Test::HasFailure(); ++round) {
        game.SweepSavePoints();
        int killed = 0;
        for (int tries = 0; killed < RandomKills && tries < 4 * RandomKills && !testing::Test::HasFailure(); ++tries) {
            const auto runStart = std::chrono::steady_clock::now();
            if (game.RunAndCheck("", std::uniform_int_distribution<int>(0, windowMs)(random)))
                ++killed;
            else
                windowMs = std::max(2, std::min(windowMs, msSince(runStart)) * 9 / 10);
        }
    }
    // Play goes on from whatever the kills left.
    Saved before, after;
    ASSERT_TRUE(game.Read(&before));
    game.RunAndCheck("");
    ASSERT_TRUE(game.Read(&after));
    EXPECT_GT(after.coin, before.coin) << "a level was won after the last kill";
    EXPECT_GE(game.kills, 100);
    std::printf("%d kills survived (%s)\n", game.kills, bundles ? "bundles" : "no bundles");
}

}  // namespace

TEST(GameKill, KilledAtEverySaveAndAtRandomTheBundledGameLosesNothing) { KillAndResume(true); }
TEST(GameKill, KilledAtEverySaveAndAtRandomTheFlatGameLosesNothing) { KillAndResume(false); }

#endif
