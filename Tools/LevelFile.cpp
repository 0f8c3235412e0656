/*
 * Turns level files into LevelDesign records and back, adding the tools' scores to the format the
 * game's own reader and writer define. On the way in, that reader parses the level and hands over
 * the fields it does not use, from which WithScores takes "scores"; on the way out, ToText passes
 * the same fields to the game's writer as extras. A field added to one direction must be added to
 * the other, or it is lost when a file is rewritten. NumberOf and NameFor tie level numbers to
 * file names.
 */
#include "Tools/LevelFile.h"

#include <fmt/format.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <utility>

#include "Engine/Json/Json.h"
#include "Engine/Store/AtomicFile.h"

namespace Strongbox {

namespace {

using Json = Engine::Json::Value;

// A 32-bit whole number 0 or more; get<int> would wrap a larger one round.
bool Count(const Json& scores, const char* field, int& out, bool required, std::string& error) {
    auto it = scores.find(field);
    // A missing optional field counts as success and leaves `out` at its default; only a required
    // one fails.
    if (it == scores.end()) {
        if (required) error = fmt::format("\"scores.{}\" is missing", field);
        return !required;
    }
    const std::optional<int> value = Engine::Json::ToInt32(*it);
    if (!value || *value < 0) {
        error = fmt::format("\"scores.{}\" is {}; it must be a whole number 0 to {}", field, it->dump(), INT_MAX);
        return false;
    }
    out = *value;
    return true;
}

std::optional<LevelDifficulty> ScoresFrom(const Json& d, std::string& error) {
    if (!d.is_object()) {
        error = "\"scores\" must be an object";
        return std::nullopt;
    }
    // Fields the file lacks keep the defaults of LevelDifficulty.
    LevelDifficulty difficulty;
    // The seed uses all 64 bits, so it can't go through Count. The second test accepts a value
    // held as a signed integer, as long as it is not negative.
    if (d.contains("seed") && !d["seed"].is_number_unsigned() && !(d["seed"].is_number_integer() && d["seed"].get<int64_t>() >= 0)) {
        error = "\"scores.seed\" must be a whole number, 0 or more";
        return std::nullopt;
    }
    if (d.contains("lossRate") && !d["lossRate"].is_number()) {
        error = "\"scores.lossRate\" must be a number";
        return std::nullopt;
    }
    // The types were checked above, so these conversions meet either a number or a missing field.
    difficulty.seed = d.value("seed", uint64_t(0));
    difficulty.lossRate = d.value("lossRate", 0.0);
    // The chain stops at the first failure, so `error` names the first bad field. Only playouts
    // and losses are required; the bot and player figures must stay optional because ToText leaves
    // them out when no games were played.
    if (!Count(d, "playouts", difficulty.playouts, true, error) || !Count(d, "losses", difficulty.losses, true, error) ||
        !Count(d, "firstTaps", difficulty.firstTaps, false, error) ||
        !Count(d, "doomedFirstTaps", difficulty.doomedFirstTaps, false, error) ||
        !Count(d, "decisions", difficulty.decisions, false, error) ||
        !Count(d, "solutionLength", difficulty.solutionLength, false, error) ||
        !Count(d, "botRuns", difficulty.botRuns, false, error) || !Count(d, "greedyWins", difficulty.greedyWins, false, error) ||
        !Count(d, "cautiousWins", difficulty.cautiousWins, false, error) ||
        !Count(d, "lookAheadWins", difficulty.lookAheadWins, false, error) ||
        !Count(d, "playerGames", difficulty.playerGames, false, error) || !Count(d, "playerWins", difficulty.playerWins, false, error))
        return std::nullopt;
    // A file without "proof" counts as exhaustive, the default of the record.
    if (auto it = d.find("proof"); it != d.end()) {
        if (!it->is_string() || (*it != "exhaustive" && *it != "recorded")) {
            error = "\"scores.proof\" must be \"exhaustive\" or \"recorded\"";
            return std::nullopt;
        }
        difficulty.exhaustive = *it == "exhaustive";
    }
    return difficulty;
}

}  // namespace

// Each limit belongs to the harder label: 0.25 is "Medium" and 0.75 is "Very hard".
const char* DifficultyLabel(double lossRate) {
    if (lossRate < 0.25) return "Easy";
    if (lossRate < 0.5) return "Medium";
    if (lossRate < 0.75) return "Hard";
    return "Very hard";
}

namespace {

// The game's level with the tools' records added from the fields the game left aside.
std::optional<LevelDesign> WithScores(std::optional<LevelData> data, const Json& rest, const std::string& fileName,
                                      std::string* error) {
    // The reader has already failed, so `error` is left as it stands.
    if (!data) return std::nullopt;
    LevelDesign level(std::move(*data));
    // A level without scores is valid and keeps `difficulty` empty, but scores that are present
    // and malformed reject the whole level.
    if (auto it = rest.find("scores"); it != rest.end()) {
        std::string problem;
        level.difficulty = ScoresFrom(*it, problem);
        if (!level.difficulty) {
            if (error) *error = fmt::format("{}: {}", fileName, problem);
            return std::nullopt;
        }
    }
    return level;
}

}  // namespace

// The reader must run first, as it fills `rest` for WithScores.
std::optional<LevelDesign> LevelFile::Parse(std::string_view text, std::string* error, const std::string& fileName) {
    Json rest;
    auto data = ParseLevelData(text, fileName, error, &rest);
    return WithScores(std::move(data), rest, fileName, error);
}

std::optional<LevelDesign> LevelFile::Read(const std::string& path, std::string* error) {
    Json rest;
    auto data = LoadLevelFile(path, error, &rest);
    // Score errors name the file alone, without its folders.
    return WithScores(std::move(data), rest, std::filesystem::path(path).filename().string(), error);
}

std::string LevelFile::ToText(const LevelDesign& level) {
    Json extra = Json::object();
    if (const auto& d = level.difficulty) {
        // The label is worked out from the loss rate on each write, and WithScores does not read
        // it back, so editing it by hand changes no score.
        extra["difficulty"] = DifficultyLabel(d->lossRate);
        extra["scores"] = {{"lossRate", d->lossRate},   {"losses", d->losses},
                           {"playouts", d->playouts},   {"seed", d->seed},
                           {"firstTaps", d->firstTaps}, {"doomedFirstTaps", d->doomedFirstTaps},
                           {"decisions", d->decisions}, {"solutionLength", d->solutionLength},
                           {"proof", d->exhaustive ? "exhaustive" : "recorded"}};
        // Bot and player figures are written only when games were played; reading such a file back
        // gives zeros for them.
        if (d->botRuns > 0) {
            extra["scores"]["botRuns"] = d->botRuns;
            extra["scores"]["greedyWins"] = d->greedyWins;
            extra["scores"]["cautiousWins"] = d->cautiousWins;
            extra["scores"]["lookAheadWins"] = d->lookAheadWins;
        }
        if (d->playerGames > 0) {
            extra["scores"]["playerGames"] = d->playerGames;
            extra["scores"]["playerWins"] = d->playerWins;
        }
    }
    return LevelDataToText(level, extra);
}

// The whole text is built before the file is touched.
bool LevelFile::Write(const std::string& path, const LevelDesign& level, std::string* error) {
    return Engine::Store::WriteFileAtomically(path, ToText(level), error);
}

// "level_004.json" gives 4, and so does "level_4", since leading zeros add nothing. 0 means the
// name holds no level number, so "level_000" can't be told from a foreign file.
int LevelFile::NumberOf(const std::string& path) {
    const std::string stem = std::filesystem::path(path).stem().string();
    if (stem.rfind("level_", 0) != 0 || stem.size() <= 6) return 0;
    int number = 0;
    for (char c : stem.substr(6)) {
        if (c < '0' || c > '9') return 0;
        number = number * 10 + (c - '0');
        // Testing after each digit keeps the int from overflowing on a long name: the largest
        // value reached is 32767 * 10 + 9.
        if (number > 32767) return 0;
    }
    return number;
}

// Pads to at least three digits: 4 gives "level_004", 1234 gives "level_1234". NumberOf reads back
// the names of 1 to 32767; the caller adds the extension.
std::string LevelFile::NameFor(int number) { return fmt::format("level_{:03}", number); }

}  // namespace Strongbox
