// The store opening a broken prefs.json: it either reads the file key by key (each value as the
// game reads it surviving a save and a reopen; a few damaged values mended, the bytes copied
// aside), or moves the file aside to prefs.json.corrupt
// (bytes kept) with a warning and starts from defaults; and it goes on saving either way.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "Engine/Log/Log.h"
#include "Engine/Store/WholeFile.h"
#include "Engine/Store/MendedJson.h"
#include "Engine/Store/Store.h"
#include "Scripts/Flow/ScoreManager.h"
#include "Tests/Fuzz/FuzzRun.h"
#include "Tests/Support/TempFolder.h"

namespace {

using namespace Engine;
namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr int SaveCheckEvery = 32;  // each save is flushed to the disk: check a sample of cases

std::string ReadFile(const std::string& path) { return Engine::ReadWholeFile(path).value_or(""); }

void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// What a sound store makes of the bytes: every key with its value, or nothing when the file is
// to be moved aside (not JSON, or not an object). Values of other kinds are kept as they are.
// Bytes that are JSON but for a few damaged values are read as mended (`mended` set).
std::optional<Json> Expected(const std::string& bytes, bool* mended) {
    *mended = false;
    Json json = Json::parse(bytes, nullptr, false);
    if (json.is_discarded()) {
        int values = 0;
        const std::string repaired = Store::MendedJson(bytes, &values);
        if (values > 0) json = Json::parse(repaired, nullptr, false);
        *mended = !json.is_discarded();
    }
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    return std::move(json);  // a copy would recurse once per level of a deeply nested value
}

// What the game reads of every key, as text: the same before and after a save and a reopen.
std::map<std::string, std::string> ReadAll(const Json& keys) {
    std::map<std::string, std::string> out;
    for (auto it = keys.begin(); it != keys.end(); ++it)
        if (it.key() != "fuzz") out[it.key()] = std::to_string(Store::GetInt(it.key(), -12345)) + "|" + Store::GetString(it.key(), "@fallback");
    return out;
}

std::vector<std::string> Seeds(const std::string& dataDir) {
    Store::Open(dataDir);
    Store::SetInt("LevelIndex", 7);
    Store::SetInt("groupLevelIndex", 1);
    Store::SetInt("lowest", INT_MIN);
    Store::SetString("coin", "120");
    Store::SetString("cl\xc3\xa9", "quote \" tab \t \xe2\x82\xac");
    Store::Close();
    const std::string written = ReadFile(dataDir + "/prefs.json");
    fs::remove(dataDir + "/prefs.json");
    return {written, R"({"LevelIndex":3,"Sound":"on","Vibration":1})", "{}"};
}

// Bytes that once broke the store.
std::vector<std::string> FixedCases() {
    return {
        // A number beyond a double: its exception was not a parse error and escaped Open.
        R"({"LevelIndex": -1e400, "coin": "120"})",
        // Damaged values beside good ones: mended, the good ones kept.
        "{\"coin\": \"120\", \"name\": \"\xff\xc0\x80\xed\xa0\x80\", \"big\": [1e999, -2e400]}",
        "{\"coin\": \"1\t2\", \"x\": 0.0000e99999, \"y\": 1e-99999}",
    };
}

TEST(StoreFuzz, ABrokenSaveIsReadKeyByKeyOrMovedAsideAndSurvivesASaveAndAReopen) {
    Tests::TempFolder temp;
    const std::string dataDir = temp / "data";
    const std::string prefs = dataDir + "/prefs.json";
    const std::string corrupt = prefs + ".corrupt";
    Fuzz::CaseOptions options;
    options.mutations = 2000;
    std::vector<std::string> cases = Fuzz::MakeCases(Seeds(dataDir), options);
    for (std::string& fixed : FixedCases()) cases.push_back(std::move(fixed));

    int index = 0;
    Fuzz::ForEachCase("prefs.json", cases, [&](const std::string& bytes) -> std::string {
        const bool checkSave = ++index % SaveCheckEvery == 0;
        std::error_code ec;
        fs::remove(corrupt, ec);
        WriteFile(prefs, bytes);
        Log::Capture capture;
        if (!Store::Open(dataDir)) return "the data folder was refused";
        bool mended = false;
        const std::optional<Json> expected = Expected(bytes, &mended);
        std::map<std::string, std::string> read;
        if (expected) {
            if (!mended && fs::exists(corrupt)) return "a readable save was moved aside";
            if (mended && ReadFile(corrupt) != bytes) return "a mended save's bytes were not copied aside";
            if (mended && ReadFile(prefs) != bytes) return "a mended save was not left in place until the next save";
            for (auto it = expected->begin(); it != expected->end(); ++it) {
                const Json& v = it.value();
                if (v.is_string() && Store::GetString(it.key(), "@fallback") != v.get<std::string>())
                    return "text \"" + it.key() + "\" read back wrong";
                const bool int32 = (v.is_number_unsigned() && v.get<uint64_t>() <= uint64_t(INT_MAX)) ||
                                   (v.is_number_integer() && !v.is_number_unsigned() &&
                                    v.get<int64_t>() >= INT_MIN && v.get<int64_t>() <= INT_MAX);
                if (int32 && Store::GetInt(it.key(), -12345) != v.get<int64_t>())
                    return "integer \"" + it.key() + "\" read back wrong";
            }
            read = ReadAll(*expected);
        } else {
            if (!fs::exists(corrupt)) return "an unreadable save was not moved to prefs.json.corrupt";
            if (fs::exists(prefs)) return "an unreadable save was left in place";
            if (ReadFile(corrupt) != bytes) return "prefs.json.corrupt does not hold the bytes read";
            if (!capture.Contains(Log::Level::Warning, "prefs.json")) return "no warning names the file";
            if (Store::HasKey("LevelIndex") || Store::GetInt("LevelIndex", -1) != -1) return "values survived a moved-aside save";
        }
        if (checkSave) {
            // The round trip: a save and a reopen keep every key, the ones the game does not know too.
            Store::SetInt("fuzz", 42);
            if (Store::FailedWrites() != 0) return "saving failed after the open";
            const Json saved = Json::parse(ReadFile(prefs), nullptr, false);
            if (saved.is_discarded() || saved.value("fuzz", 0) != 42) return "the next save is not readable JSON";
            Store::Close();
            fs::remove(corrupt, ec);
            if (!Store::Open(dataDir)) return "the saved folder was refused";
            if (fs::exists(corrupt)) return "the store's own save was moved aside";
            if (Store::GetInt("fuzz", 0) != 42) return "the saved value did not read back";
            if (expected && ReadAll(*expected) != read) return "a key read differently after a save and a reopen";
        }
        Store::Close();
        return "";
    });
    Store::Close();
}

// The coin balance is a text in the save: a number that writes back as itself, or refused (play
// then starts from 0 coins).
TEST(StoreFuzz, ACoinBalanceFromTheSaveIsANumberThatReadsBackOrRefused) {
    Fuzz::CaseOptions options;
    options.json = false;
    options.tokens = {"e", "e308", "e309", "e-400", ".", "-", "inf", "nan", "0x", "p3", " ", "1e15", "999999999999999"};
    const std::vector<std::string> cases = Fuzz::MakeCases({"120", "0", "12.5", "1e3", "7 ", "1234567890123"}, options);
    Fuzz::ForEachCase("coin balance", cases, [](const std::string& text) -> std::string {
        double coin = -1.0;
        if (!ScoreManager::TryParseCoin(text, coin)) return "";
        if (!std::isfinite(coin) || coin < 0) return "a balance that is not a finite number, 0 or more";
        double again = -1.0;
        if (!ScoreManager::TryParseCoin(ScoreManager::CoinToText(coin), again) || again != coin)
            return "the balance does not read back from its own text";
        return "";
    });
}

}  // namespace
