// The store opening a broken prefs.json: it either reads every value the file holds, or moves
// the file aside to prefs.json.corrupt (bytes kept) with a warning and starts from defaults; and
// it goes on saving either way.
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
#include "Engine/Store/Store.h"
#include "Scripts/Flow/ScoreManager.h"
#include "Tests/Fuzz/FuzzRun.h"
#include "Tests/Support/TempFolder.h"

namespace {

using namespace Engine;
namespace fs = std::filesystem;
using Json = nlohmann::json;
using Saved = std::map<std::string, std::variant<int, std::string>>;

constexpr int SaveCheckEvery = 256;  // each save is flushed to the disk: check a sample of cases

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// What a sound store makes of the bytes: the values, or nothing when the file is to be moved
// aside (not JSON, not an object, or a value that is neither a 32-bit integer nor a text).
std::optional<Saved> Expected(const std::string& bytes) {
    const Json json = Json::parse(bytes, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    Saved values;
    for (auto it = json.begin(); it != json.end(); ++it) {
        const Json& v = it.value();
        if (v.is_string()) {
            values[it.key()] = v.get<std::string>();
        } else if (v.is_number_unsigned() && v.get<uint64_t>() <= uint64_t(INT_MAX)) {
            values[it.key()] = static_cast<int>(v.get<uint64_t>());
        } else if (v.is_number_integer() && !v.is_number_unsigned() && v.get<int64_t>() >= INT_MIN &&
                   v.get<int64_t>() <= INT_MAX) {
            values[it.key()] = static_cast<int>(v.get<int64_t>());
        } else {
            return std::nullopt;
        }
    }
    return values;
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
    };
}

TEST(StoreFuzz, ABrokenSaveIsReadWhollyOrMovedAsideAndPlayStartsFromDefaults) {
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
        const std::optional<Saved> expected = Expected(bytes);
        if (expected) {
            if (fs::exists(corrupt)) return "a readable save was moved aside";
            for (const auto& [key, value] : *expected) {
                if (const int* n = std::get_if<int>(&value)) {
                    if (Store::GetInt(key, -12345) != *n) return "integer \"" + key + "\" read back wrong";
                } else if (Store::GetString(key, "@fallback") != std::get<std::string>(value)) {
                    return "text \"" + key + "\" read back wrong";
                }
            }
        } else {
            if (!fs::exists(corrupt)) return "an unreadable save was not moved to prefs.json.corrupt";
            if (fs::exists(prefs)) return "an unreadable save was left in place";
            if (ReadFile(corrupt) != bytes) return "prefs.json.corrupt does not hold the bytes read";
            if (!capture.Contains(Log::Level::Warning, "prefs.json")) return "no warning names the file";
            if (Store::HasKey("LevelIndex") || Store::GetInt("LevelIndex", -1) != -1) return "values survived a moved-aside save";
        }
        if (checkSave) {
            Store::SetInt("fuzz", 42);
            if (Store::FailedWrites() != 0) return "saving failed after the open";
            const Json saved = Json::parse(ReadFile(prefs), nullptr, false);
            if (saved.is_discarded() || saved.value("fuzz", 0) != 42) return "the next save is not readable JSON";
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
