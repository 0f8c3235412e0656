/*
 * Turns level files into LevelDesign records and back. Reading runs from the file through one JSON
 * parse into the record; the helpers throw on a field of the wrong shape, and the parser turns
 * that into nullopt and an error text. A level that was read can still break the limits that
 * LevelDesign::Problems() tests, because reading does not call it. Writing builds the text by hand
 * in a fixed field order and replaces the file through a temporary one.
 */
#include "Tools/LevelFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace Strongbox {

namespace {

using Json = nlohmann::json;

// A 32-bit integer; get<int> would wrap a larger one round, and converting a fraction beyond
// an int is undefined.
bool FitsInt(const Json& value) {
    // The parser holds a whole number without a minus sign as unsigned, and it is compared as
    // such: taken as int64_t, 2^64 - 1 would become -1 and pass. Negative numbers go to the next
    // line; 3.0 is a float and fails both.
    if (value.is_number_unsigned()) return value.get<uint64_t>() <= uint64_t(INT_MAX);
    return value.is_number_integer() && value.get<int64_t>() >= INT_MIN && value.get<int64_t>() <= INT_MAX;
}

std::vector<LevelTap> TapsFrom(const Json& list, const char* field) {
    std::vector<LevelTap> taps;
    if (!list.is_array()) throw std::runtime_error(fmt::format("\"{}\" is not a list", field));
    for (const Json& pair : list) {
        // The size is tested before pair[0] and pair[1] are touched.
        if (!pair.is_array() || pair.size() != 2 || !FitsInt(pair[0]) || !FitsInt(pair[1]))
            throw std::runtime_error(fmt::format("\"{}\" holds an entry that is not [x, z]", field));
        taps.push_back({pair[0].get<int>(), pair[1].get<int>()});
    }
    return taps;
}

// Throws for a missing field. OptionalIntField calls it only when the field is present, so a text
// or a fraction there still throws instead of becoming 0.
int IntField(const Json& object, const char* field) {
    auto it = object.find(field);
    if (it == object.end() || !FitsInt(*it)) throw std::runtime_error(fmt::format("\"{}\" is missing or not a 32-bit integer", field));
    return it->get<int>();
}

// An optional score: 0 when missing.
int OptionalIntField(const Json& object, const char* field) { return object.contains(field) ? IntField(object, field) : 0; }

std::string TapsText(const std::vector<LevelTap>& taps) {
    std::string text = "[";
    for (size_t i = 0; i < taps.size(); ++i) text += fmt::format("{}[{}, {}]", i ? ", " : "", taps[i].x, taps[i].z);
    return text + "]";
}

}  // namespace

// Each limit belongs to the harder label: 0.25 is Medium, 0.5 Hard, 0.75 Very hard. Parse does not
// read the label back, so a changed limit reaches a file only when it is written again.
const char* DifficultyLabel(double lossRate) {
    if (lossRate < 0.25) return "Easy";
    if (lossRate < 0.5) return "Medium";
    if (lossRate < 0.75) return "Hard";
    return "Very hard";
}

const char* ToString(DesignCellState state) {
    switch (state) {
        case DesignCellState::None: return "None";
        case DesignCellState::Key: return "Key";
        case DesignCellState::Clear: return "Clear";
        case DesignCellState::Empty: return "Empty";
    }
    return "None";
}

std::optional<DesignCellState> DesignCellStateFromString(std::string_view text) {
    // Compares with ToString(), so both directions share one spelling, capitals included. A new
    // kind has to join both this list and the switch above.
    for (DesignCellState state : {DesignCellState::None, DesignCellState::Key, DesignCellState::Clear, DesignCellState::Empty})
        if (text == ToString(state)) return state;
    return std::nullopt;
}

std::optional<LevelDesign> LevelFile::Parse(std::string_view text, std::string* error) {
    try {
        const Json root = Json::parse(text);
        if (!root.is_object()) throw std::runtime_error("the level is not a JSON object");
        LevelDesign level;
        level.columns = IntField(root, "columns");
        level.rows = IntField(root, "rows");
        level.mergeSlots = IntField(root, "mergeSlots");
        // `root` is const, and operator[] on a const object needs the key to exist, so contains()
        // has to come first.
        if (!root.contains("goals") || !root["goals"].is_array()) throw std::runtime_error("\"goals\" is missing or not a list");
        for (const Json& goal : root["goals"]) {
            if (!goal.is_number_integer()) throw std::runtime_error("\"goals\" holds a value that is not an integer");
            level.goals.push_back(goal.get<int>());
        }
        if (!root.contains("cells") || !root["cells"].is_array()) throw std::runtime_error("\"cells\" is missing or not a list");
        for (const Json& entry : root["cells"]) {
            if (!entry.is_object()) throw std::runtime_error("\"cells\" holds an entry that is not an object");
            DesignCell cell;
            // The position is read before the state so that the message about a bad state can name
            // the cell.
            cell.x = IntField(entry, "x");
            cell.z = IntField(entry, "z");
            const auto state = entry.contains("state") && entry["state"].is_string()
                                   ? DesignCellStateFromString(entry["state"].get<std::string>())
                                   : std::nullopt;
            if (!state) throw std::runtime_error(fmt::format("cell ({}, {}) has no state None, Key, Clear or Empty", cell.x, cell.z));
            cell.state = *state;
            // Without a "key" field the cell keeps NoKey. A key on a cell that is not Key floor is
            // taken as it stands and left for Problems() to report.
            if (entry.contains("key")) cell.key = IntField(entry, "key");
            level.cells.push_back(cell);
        }
        if (root.contains("name") && root["name"].is_string()) level.name = root["name"].get<std::string>();
        if (root.contains("solution")) level.solution = TapsFrom(root["solution"], "solution");
        if (root.contains("tutorial")) level.tutorial = TapsFrom(root["tutorial"], "tutorial");
        if (root.contains("tapGap") && root["tapGap"].is_number()) level.tapGap = root["tapGap"].get<double>();
        if (root.contains("scores")) {
            const Json& d = root["scores"];
            if (!d.is_object()) throw std::runtime_error("\"scores\" is not an object");
            LevelDifficulty difficulty;
            difficulty.playouts = IntField(d, "playouts");
            // A negative seed would convert to a huge unsigned number without an error, so its
            // type is tested first. A missing seed becomes 0.
            if (d.contains("seed") && !d["seed"].is_number_unsigned()) throw std::runtime_error("\"seed\" is not a whole number, 0 or more");
            difficulty.seed = d.value("seed", uint64_t(0));
            difficulty.losses = IntField(d, "losses");
            difficulty.lossRate = d.value("lossRate", 0.0);
            difficulty.firstTaps = OptionalIntField(d, "firstTaps");
            difficulty.doomedFirstTaps = OptionalIntField(d, "doomedFirstTaps");
            difficulty.decisions = OptionalIntField(d, "decisions");
            difficulty.solutionLength = OptionalIntField(d, "solutionLength");
            level.difficulty = difficulty;
        }
        return level;
    } catch (const std::exception& e) {
        // Errors of the JSON library, such as broken syntax or a lossRate that is text, derive
        // from std::exception too and end here with those thrown above.
        if (error) *error = e.what();
        return std::nullopt;
    }
}

std::optional<LevelDesign> LevelFile::Read(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open the file";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    // An empty file gives an empty string, which is not JSON, so Parse reports it as an error.
    return Parse(text.str(), error);
}

std::string LevelFile::ToText(const LevelDesign& level) {
    // Sorts a copy: the caller's level keeps its order, and the text does not depend on the order
    // in which distinct cells were listed.
    std::vector<DesignCell> cells = level.cells;
    std::sort(cells.begin(), cells.end(), [](const DesignCell& a, const DesignCell& b) {
        return a.z != b.z ? a.z < b.z : a.x < b.x;
    });
    std::string text = "{\n";
    // A name that is not UTF-8 (a map saved in Latin-1) gets U+FFFD rather than failing the write.
    if (!level.name.empty())
        text += fmt::format("  \"name\": {},\n", Json(level.name).dump(-1, ' ', false, Json::error_handler_t::replace));
    text += fmt::format("  \"columns\": {},\n  \"rows\": {},\n  \"mergeSlots\": {},\n", level.columns, level.rows, level.mergeSlots);
    text += fmt::format("  \"goals\": {},\n", Json(level.goals).dump());
    if (!level.tutorial.empty()) text += fmt::format("  \"tutorial\": {},\n", TapsText(level.tutorial));
    if (!level.solution.empty()) text += fmt::format("  \"solution\": {},\n", TapsText(level.solution));
    // fmt's {} prints the shortest text that reads back as the same double, so tapGap and lossRate
    // compare equal after a round trip.
    if (level.tapGap > 0) text += fmt::format("  \"tapGap\": {},\n", level.tapGap);
    if (const auto& d = level.difficulty) {
        text += fmt::format("  \"difficulty\": \"{}\",\n", DifficultyLabel(d->lossRate));
        text += fmt::format(
            "  \"scores\": {{\"lossRate\": {}, \"losses\": {}, \"playouts\": {}, \"seed\": {}, \"firstTaps\": {}, "
            "\"doomedFirstTaps\": {}, \"decisions\": {}, \"solutionLength\": {}}},\n",
            d->lossRate, d->losses, d->playouts, d->seed, d->firstTaps, d->doomedFirstTaps, d->decisions, d->solutionLength);
    }
    // "cells" is always written and comes last, which is why each field before it can end in a
    // comma.
    text += "  \"cells\": [\n";
    for (size_t i = 0; i < cells.size(); ++i) {
        const DesignCell& c = cells[i];
        text += fmt::format("    {{\"x\": {}, \"z\": {}, \"state\": \"{}\"", c.x, c.z, ToString(c.state));
        if (c.key != NoKey) text += fmt::format(", \"key\": {}", c.key);
        text += i + 1 < cells.size() ? "},\n" : "}\n";
    }
    text += "  ]\n}\n";
    return text;
}

bool LevelFile::Write(const std::string& path, const LevelDesign& level, std::string* error) {
    // The text goes to a second file first, so a failed write leaves the old level as it was. The
    // inner block closes the stream before the rename.
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            if (error) *error = "cannot write " + temp;
            return false;
        }
        out << ToText(level);
        // Output is buffered, so a full disk may show only at the flush. The stream's state also
        // covers a failure of the << above.
        if (!out.flush()) {
            if (error) *error = "cannot write " + temp;
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        if (error) *error = ec.message();
        return false;
    }
    return true;
}

int LevelFile::NumberOf(const std::string& path) {
    const std::string stem = std::filesystem::path(path).stem().string();
    // rfind at position 0 tests for a prefix. A bare "level_" has no digits and gives 0.
    if (stem.rfind("level_", 0) != 0 || stem.size() <= 6) return 0;
    int number = 0;
    for (char c : stem.substr(6)) {
        if (c < '0' || c > '9') return 0;
        number = number * 10 + (c - '0');
        // Tested after each digit, so number is at most 32767 before the next one and 327679 after
        // it; a long row of digits cannot overflow it.
        if (number > 32767) return 0;
    }
    return number;
}

// Pads to three digits but does not cut: 1000 gives "level_1000", which NumberOf() reads back.
std::string LevelFile::NameFor(int number) { return fmt::format("level_{:03}", number); }

}  // namespace Strongbox
