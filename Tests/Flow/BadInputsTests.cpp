// The real game, headless and playing itself, started on bad saves, bad remote configs and bad
// level files: each gives its message, leaves the state it must, and a level is won within a
// bounded time of play in every case. Nothing the player earned is lost.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Tests/Support/GameFiles.h"
#include "Tests/Support/TempFolder.h"

#ifdef STRONGBOX_BINARY

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Three bundles of three levels, which match the nine level files Play writes.
constexpr const char* ShippedRemote = R"({"levels": "1_2_3,4_5_6,7_8_9", "levelLoopStartLevel": 1,
                                          "is_level_bundle_system_on": true, "loadingSceneDelayTime": 0.5})";
constexpr double PlaySeconds = 90.0;  // a bounded time of play: a few levels when all is well

// Reads the whole file as bytes. A file that cannot be opened gives an empty string.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Outcome {
    std::string output;  // stdout and stderr
    json save;           // prefs.json, or null
    int wins = 0;        // level_completed reports in the analytics log
};

// One bad input and what must come of it. A null save or levels function leaves the default files
// alone, and a null state asks for nothing beyond the message and a win. An empty message is found
// in any output, so it makes no demand.
struct Case {
    const char* name;
    std::string remote;                                   // the remote config ("" for the shipped one)
    std::function<void(const std::string& data)> save;    // what stands in the data folder
    std::function<void(const std::string& assets)> levels;
    const char* message;                                  // in the output
    std::function<bool(const Outcome&)> state;            // what must hold afterwards
};

// The text is captured by value because the returned function runs long after this parameter is
// gone.
std::function<void(const std::string&)> SaveText(std::string text) {
    return [text](const std::string& data) { Tests::WriteFile(data + "/prefs.json", text); };
}
// The coins are kept as text, and reading them as a string throws if the save still holds a
// number, so a case that starts with the number 500 also needs the game to have rewritten it.
// Without a readable save the result is -1, which no coin check accepts.
int Coins(const Outcome& o) { return o.save.is_object() ? std::stoi(o.save.value("coin", std::string("0"))) : -1; }
// A missing key or save gives -99, which is below every lower bound the cases ask for.
int Int(const Outcome& o, const char* key) { return o.save.is_object() ? o.save.value(key, -99) : -99; }

// Runs the game once in a folder of its own: good files first, then the case's bad ones over them,
// then the process, and last what it left on disk.
Outcome Play(const Case& c) {
    Tests::TempFolder folder;
    const std::string assets = folder / "assets";
    const std::string data = folder / "data";
    // The two zeros are fixed in the name, so this numbering holds for one-digit levels only.
    for (int n = 1; n <= 9; ++n) Tests::WriteFile(assets + "/Levels/level_00" + std::to_string(n) + ".json", Tests::WinnableLevel);
    if (c.levels) c.levels(assets);
    const std::string remote = assets + "/remote-config.json";
    // An empty text stands for the shipped config, and "fifo" is a marker, not a config: it makes
    // a named pipe in the file's place. Opening a pipe to read normally waits until something
    // writes to it, and here nothing does.
    if (c.remote.empty())
        Tests::WriteFile(remote, ShippedRemote);
    else if (c.remote == "fifo")
        ::mkfifo(remote.c_str(), 0644);
    else
        Tests::WriteFile(remote, c.remote);
    // The folder must be there before the case's save function runs, since making a pipe or a link
    // does not create the folders above it.
    fs::create_directories(data);
    if (c.save) c.save(data);
    const std::string out = folder / "out.txt";
    // The error stream is redirected after the output stream, so both land in the same file; the
    // other way round, errors would miss it.
    const std::string command = std::string(STRONGBOX_BINARY) + " --headless --autoplay --seconds " +
                                std::to_string(PlaySeconds) + " --data-dir " + data + " --assets " + assets +
                                " --remote-config " + remote + " > " + out + " 2>&1";
    // A failed run is noted but does not stop the function, which returns a value and so cannot
    // use the ASSERT macros. The output is still collected for the caller's messages.
    EXPECT_EQ(std::system(command.c_str()), 0) << c.name;
    Outcome o;
    o.output = ReadText(out);
    const std::string prefs = data + "/prefs.json";
    // Only a regular file is read: a pipe could block the test and /dev/zero never ends. In those
    // cases save stays null, as their state checks expect. Parsing runs without exceptions, so
    // broken text gives a discarded value, which is not an object and reads as no save.
    if (fs::is_regular_file(prefs)) o.save = json::parse(ReadText(prefs), nullptr, false);
    // Without a log (the FIFO case), the coins count the wins: each level pays one.
    if (!fs::is_regular_file(data + "/analytics.jsonl")) {
        // This holds for a case that starts without coins; one that began with 7 would count those
        // as wins too.
        o.wins = o.save.is_object() ? std::stoi(o.save.value("coin", std::string("0"))) : 0;
        return o;
    }
    std::ifstream log(data + "/analytics.jsonl");
    // Each line adds at most one win, and the quotes keep the name from matching inside a longer
    // one.
    for (std::string line; std::getline(log, line);)
        o.wins += line.find("\"level_completed\"") != std::string::npos;
    return o;
}

TEST(BadInputs, EveryBadSaveConfigAndLevelFileGivesItsMessageAndALevelIsStillWon) {
    // The numbers sit at the edges. One more than 2147483647 does not fit a 32-bit int, so the
    // counters must still be positive after a win, and 32768 is one above the largest signed
    // 16-bit value. In the flat list of three levels, four wins prove that play went past the end,
    // while LevelIndex must stay at 3 or less.
    const Case cases[] = {
        // Saves: each key read on its own, nothing earned lost.
        {"a number where the coins' text is kept", "", SaveText(R"({"coin": 500})"), nullptr, "\"coin\"",
         [](const Outcome& o) { return Coins(o) >= 501; }},
        {"a level position written as text", "", SaveText(R"({"LevelIndex": "4", "totalPlayedLevel": 5})"), nullptr,
         "\"LevelIndex\"", [](const Outcome& o) { return Int(o, "LevelIndex") >= 4; }},
        {"a key the game does not know", "", SaveText(R"({"Sound": true, "coin": "7"})"), nullptr, "",
         [](const Outcome& o) { return Coins(o) >= 8 && o.save.value("Sound", false); }},
        {"a counter at the top of 32 bits", "", SaveText(R"({"totalPlayedLevel": 2147483647})"), nullptr,
         "\"totalPlayedLevel\"",
         [](const Outcome& o) { return Int(o, "totalPlayedLevel") > 0 && Int(o, "totalPlayedLevelToDisplay") > 0; }},
        {"a stage at the bottom of 32 bits", "", SaveText(R"({"groupLevelIndex": -2147483648})"), nullptr,
         "\"groupLevelIndex\"", [](const Outcome& o) { return Int(o, "totalPlayedLevel") >= 1; }},
        {"a stage no bundle has", "", SaveText(R"({"groupLevelIndex": 100, "totalPlayedLevel": 3})"), nullptr,
         "\"groupLevelIndex\"",
         [](const Outcome& o) { return Int(o, "totalPlayedLevel") >= 1 && Int(o, "totalPlayedLevelToDisplay") >= 1; }},
        {"a position past the list", "", SaveText(R"({"LevelIndex": 99999})"), nullptr, "",
         [](const Outcome& o) { return Int(o, "LevelIndex") < 10; }},
        {"a torn save", "", SaveText(R"({"coin": "12", "LevelIn)"), nullptr, "prefs.json.corrupt",
         [](const Outcome& o) { return Coins(o) >= 1; }},
        {"a save that is a FIFO", "", [](const std::string& d) { ::mkfifo((d + "/prefs.json").c_str(), 0644); },
         nullptr, "playing without saving", [](const Outcome& o) { return o.save.is_null(); }},
        {"a save that is /dev/zero", "", [](const std::string& d) { fs::create_symlink("/dev/zero", d + "/prefs.json"); },
         nullptr, "not a regular file", [](const Outcome& o) { return o.save.is_null(); }},
        {"an analytics log that is a FIFO", "",
         [](const std::string& d) { ::mkfifo((d + "/analytics.jsonl").c_str(), 0644); }, nullptr, "analytics",
         [](const Outcome& o) { return Coins(o) >= 1; }},
        // Remote configs: no value can keep a player from starting a level.
        {"an empty level list", R"({"levels": ""})", nullptr, nullptr, "shipped list", nullptr},
        {"a level list of commas", R"({"levels": ",,,,"})", nullptr, nullptr, "shipped list", nullptr},
        {"a level list without numbers", R"({"levels": "a_b"})", nullptr, nullptr, "shipped list", nullptr},
        {"a level beyond 16 bits", R"({"levels": "32768"})", nullptr, nullptr, "shipped list", nullptr},
        {"levels that do not exist", R"({"levels": "99_100_101"})", nullptr, nullptr, "shipped list", nullptr},
        {"level 0, the loading scene", R"({"levels": "0_0_0"})", nullptr, nullptr, "shipped list", nullptr},
        {"a loading delay of a million seconds", R"({"loadingSceneDelayTime": 1e6})", nullptr, nullptr,
         "loadingSceneDelayTime", nullptr},
        {"a loading delay at the top of a float", R"({"loadingSceneDelayTime": 3e38})", nullptr, nullptr,
         "loadingSceneDelayTime", nullptr},
        {"a loop start beyond a flat list",
         R"({"levels": "1_2,3", "levelLoopStartLevel": 4, "is_level_bundle_system_on": false})", nullptr, nullptr,
         "levelLoopStartLevel", [](const Outcome& o) { return o.wins >= 4 && Int(o, "LevelIndex") <= 3; }},
        {"a remote config that is a FIFO", "fifo", nullptr, nullptr, "not a regular file", nullptr},
        // Level files: a refused one is skipped, and the saved position never brings it back.
        {"a level file the game refuses", "", SaveText(R"({"LevelIndex": 1, "groupLevelIndex": 1, "totalPlayedLevel": 2})"),
         [](const std::string& a) { Tests::WriteFile(a + "/Levels/level_002.json", R"({"columns": "wide"})"); },
         "level 2 is refused: level_002.json: \"columns\"", [](const Outcome& o) { return Int(o, "LevelIndex") >= 2; }},
        {"a refused level that ends a bundle", "", nullptr,
         [](const std::string& a) { Tests::WriteFile(a + "/Levels/level_003.json", R"({"columns": 14, "rows": 17, "tapGap": 1e9})"); },
         "level 3 cannot be played", [](const Outcome& o) {
             // Its bundle is [1, 2] then: the stage, the count and the shown number keep to the bundles played.
             const int sizes[] = {2, 3, 3};
             // Takes whole bundles off the number of wins, going round the sizes. With 6 wins, 2
             // and then 3 come off, leaving 2 bundles done and stage 1.
             int bundles = 0, stage = o.wins;
             while (stage >= sizes[bundles % 3]) stage -= sizes[bundles++ % 3];
             // The level count is one ahead of the wins and the shown number one ahead of the
             // finished bundles, so 6 wins must give 7, stage 1 and a shown number of 3.
             return Int(o, "totalPlayedLevel") == o.wins + 1 && Int(o, "groupLevelIndex") == stage &&
                    Int(o, "totalPlayedLevelToDisplay") == bundles + 1;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome o = Play(c);
        // Asked of every case, whatever its state function checks. The game's output is added
        // because the process has ended and nothing else tells what happened.
        EXPECT_GE(o.wins, 1) << "no level was won in " << PlaySeconds << " s of play\n" << o.output;
        EXPECT_NE(o.output.find(c.message), std::string::npos) << "no message with \"" << c.message << "\"\n" << o.output;
        // Calling an empty std::function would throw, so cases without a state check are passed
        // over.
        if (c.state) EXPECT_TRUE(c.state(o)) << o.save.dump() << "\n" << o.output;
    }
}

}  // namespace

#endif
