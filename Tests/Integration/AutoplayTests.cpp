// The real binary, headless, playing itself from an empty data folder, then started again on
// the same folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Tests/Support/GameFiles.h"
#include "Tests/Support/TempFolder.h"

#ifdef STRONGBOX_BINARY

namespace {

using nlohmann::json;

// One long bundle, so wherever the first run stops it stops inside it.
constexpr const char* Remote = R"({"levels": "1_2_3_4_5_6_7_8,9", "levelLoopStartLevel": 1,
                                   "is_level_bundle_system_on": true, "loadingSceneDelayTime": 0.5})";

// A missing or broken file makes parse throw, which fails the test instead of handing back an
// empty value.
json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return json::parse(in);
}

// A file that does not exist gives an empty list, because the first getline already fails; a line
// that is not whole JSON throws.
std::vector<json> ReadLines(const std::string& path) {
    std::vector<json> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(json::parse(line));
    return out;
}

// One Game is one player's installation: its runs share the data folder, so saved values and
// reports carry over from one Run to the next.
struct Game {
    // Must stay the first member: the two paths below are built from it, and members are
    // initialised in the order of their declaration.
    Tests::TempFolder folder;
    std::string assets = folder / "assets";
    std::string data = folder / "data";

    Game() {
        for (int n = 1; n <= 9; ++n) Tests::WriteFile(assets + "/Levels/level_00" + std::to_string(n) + ".json", Tests::WinnableLevel);
        Tests::WriteFile(assets + "/remote-config.json", Remote);
    }
    int Run(double seconds, const std::string& more = "") {
        // The text in more goes to the shell as it stands, so an argument with a space has to
        // bring its own quotes. The redirect starts out.txt afresh on each run, unlike the
        // reports, which grow.
        const std::string command = std::string(STRONGBOX_BINARY) + " --headless --autoplay " + more + " --seconds " +
                                    std::to_string(seconds) + " --data-dir " + data + " --assets " + assets +
                                    " --remote-config " + assets + "/remote-config.json > " + folder / "out.txt" +
                                    " 2>&1";
        return std::system(command.c_str());
    }
    // Read from disk on each call, so a value fetched before a Run is stale after it.
    json Store() { return ReadJson(data + "/prefs.json"); }
    std::vector<json> Reports() { return ReadLines(data + "/analytics.jsonl"); }
};

// Each report needs an "event" entry, as the lookup on a const json does not check for a missing
// key.
int Count(const std::vector<json>& reports, const std::string& event) {
    int n = 0;
    for (const json& r : reports) n += r["event"] == event;
    return n;
}

}  // namespace

TEST(Autoplay, ARunPlaysThroughLevelsAndTheNextRunResumesAtTheFirstStageOfItsBundle) {
    Game game;
    ASSERT_EQ(game.Run(60.0), 0);
    const std::vector<json> first = game.Reports();
    const int won = Count(first, "level_completed");
    ASSERT_GE(won, 2) << "several levels in a minute of play";
    // The first bundle has eight stages, so an eighth win would finish it and the expectations on
    // the saved indices below would no longer fit.
    ASSERT_LT(won, 8) << "the run should stop inside the first bundle";
    // Each level: started with the balance so far, completed before its coin is credited.
    for (int i = 0; i < won; ++i) {
        // Reports come in pairs, start then completion: level i = 2 sits at entries 4 and 5, and
        // both show a balance of "2", the coins of the two wins before it.
        const json& start = first[2 * i];
        const json& done = first[2 * i + 1];
        EXPECT_EQ(start["event"], "level_started");
        EXPECT_EQ(done["event"], "level_completed");
        EXPECT_EQ(start["level"], 1) << "inside a bundle the shown number stays";
        EXPECT_EQ(start["params"]["current_coin_amount"], std::to_string(i));
        EXPECT_EQ(done["params"]["current_coin_amount"], std::to_string(i));
    }
    json store = game.Store();
    EXPECT_EQ(store["LevelIndex"], won);
    EXPECT_EQ(store["groupLevelIndex"], won);
    // This count includes the level now being played: three wins leave 4 here, while the two
    // indices above stand at 3.
    EXPECT_EQ(store["totalPlayedLevel"], won + 1);
    EXPECT_EQ(store["totalPlayedLevelToDisplay"], 1);
    // The next-level button credits a level's coin; the run may have stopped before it did.
    const int coins = std::stoi(store["coin"].get<std::string>());
    EXPECT_TRUE(coins == won || coins == won - 1) << coins << " coins after " << won << " wins";

    // A short second run: started at the bundle's first stage, coins kept.
    ASSERT_EQ(game.Run(5.0), 0);
    store = game.Store();
    EXPECT_EQ(store["groupLevelIndex"], 0);
    EXPECT_EQ(store["totalPlayedLevel"], 1) << "the stages of the unfinished bundle are taken back";
    EXPECT_EQ(store["coin"], std::to_string(coins));
    const std::vector<json> second = game.Reports();
    // Exactly one new line: the reports are appended to, and five seconds suffice to start a level
    // but not to complete one.
    ASSERT_EQ(second.size(), first.size() + 1);
    EXPECT_EQ(second.back()["event"], "level_started");
    EXPECT_EQ(second.back()["params"]["current_coin_amount"], std::to_string(coins));

    // Winning again moves on from the first stage.
    ASSERT_EQ(game.Run(25.0), 0);
    store = game.Store();
    // The index counts from the restarted bundle, so the first run's wins are taken off: 3 wins
    // then and 5 in total leave 2.
    EXPECT_EQ(store["LevelIndex"], Count(game.Reports(), "level_completed") - won);
    EXPECT_GE(store["LevelIndex"], 1);
}

TEST(Autoplay, ARunStartedAtALevelPlaysItAndGoesOnToTheNext) {
    Game game;
    ASSERT_EQ(game.Run(30.0, "--scene \"Level 3\""), 0);
    EXPECT_GE(Count(game.Reports(), "level_completed"), 2) << "the chosen level is played and Next leads on";
    // Two wins guarantee just one coin, since the last one is credited by the next-level button
    // and the run may end before that press.
    EXPECT_GE(std::stoi(game.Store()["coin"].get<std::string>()), 1);
}

#endif
