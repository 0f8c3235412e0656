/*
 * Turns the JSON text of a level into a LevelData and back, refusing bad input with one message
 * that names the field at fault. LoadLevelFile reads the bytes and hands them to ParseLevelData,
 * which runs the field checks as one chain over a shared Checker, so the first failure stops the
 * rest and supplies the message. The order of the chain matters: columns is read before the cells
 * because it bounds their x, and the cells before the tutorial, which looks its keys up among
 * them. LevelDataToText writes the same fields back without checking them.
 */
#include "Scenes/LevelData.h"

#include <fmt/format.h>

#include <cassert>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

#include "Engine/Json/Json.h"

using Json = Engine::Json::Value;

namespace {

// A wrong value as a message shows it: a scalar as written, a list or an object by its kind
// (writing out a deeply nested one would overflow the stack, and a long one says no more).
std::string Shown(const Json& value) {
    if (value.is_array()) return "a list";
    if (value.is_object()) return "an object";
    return value.dump();
}

// Carries the first problem found; every check below returns false once it is set.
class Checker {
public:
    explicit Checker(const std::string& file) : file_(file) {}

    // Returns false so that a check can record its problem and leave in one return statement. A
    // message already set is kept, so a later failure cannot hide the first.
    bool Fail(const std::string& field, const std::string& problem) {
        if (message_.empty()) message_ = fmt::format("{}: \"{}\" {}", file_, field, problem);
        return false;
    }
    const std::string& Message() const { return message_; }

    // An integer field within [low, high].
    bool Int(const Json& object, const char* key, const std::string& field, int low, int high, int& out) {
        // The key is the name looked up in this object, while field is the full path for the
        // message: key "x" goes with field "cells[3].x".
        auto it = object.find(key);
        if (it == object.end()) return Fail(field, "is missing");
        return IntValue(*it, field, low, high, out);
    }
    bool IntValue(const Json& value, const std::string& field, int low, int high, int& out) {
        // A negative high would turn into a huge number in the unsigned comparison below, and
        // tooLarge would then miss real overflows. Callers passing columns - 1 meet this because
        // columns has already been checked to be at least 1.
        assert(low <= high && high >= 0);
        if (!value.is_number_integer()) return Fail(field, fmt::format("must be a whole number, got {}", Shown(value)));
        // A number beyond the signed range is stored unsigned; read as signed it would wrap.
        const bool tooLarge =
            value.is_number_unsigned() && value.get<unsigned long long>() > static_cast<unsigned long long>(high);
        // The 0 only avoids the wrapping read; the next test refuses on tooLarge itself. For
        // 18446744073709551615 against a high of 32, a signed read would give -1, but the message
        // still shows the number as written.
        const long long v = tooLarge ? 0 : value.get<long long>();
        if (tooLarge || v < low || v > high)
            return Fail(field, fmt::format("is {}; it must be {} to {}", value.dump(), low, high));
        out = static_cast<int>(v);
        return true;
    }
    bool Array(const Json& object, const char* key, const std::string& field, const Json*& out) {
        auto it = object.find(key);
        if (it == object.end()) return Fail(field, "is missing");
        if (!it->is_array()) return Fail(field, "must be a list");
        // Points into the parsed document rather than copying the list, so it holds only while
        // that document lives unchanged.
        out = &*it;
        return true;
    }
    // [x, z] inside the played board.
    bool Point(const Json& value, const std::string& field, int columns, GridPosition& out) {
        // The size is settled first, so both indexes below exist. With 14 columns [13, 16] passes,
        // while [14, 0] is refused at "[0]" as outside 0 to 13. A pair whose second number fails
        // may leave out.x written; callers drop the point on false.
        if (!value.is_array() || value.size() != 2) return Fail(field, "must be a pair [x, z]");
        return IntValue(value[0], field + "[0]", 0, columns - 1, out.x) &&
               IntValue(value[1], field + "[1]", 0, LevelData::LastPlayedRow, out.z);
    }

private:
    const std::string& file_;
    std::string message_;
};

bool ParseCells(const Json& root, LevelData& level, Checker& check) {
    const Json* cells = nullptr;
    if (!check.Array(root, "cells", "cells", cells)) return false;
    if (cells->empty()) return check.Fail("cells", "is empty; a level needs at least one cell");
    // Coordinates met so far. CellAt returns the first match, so a second cell at the same place
    // could never be found by it.
    std::set<std::pair<int, int>> seen;
    for (size_t i = 0; i < cells->size(); ++i) {
        const Json& c = (*cells)[i];
        const std::string field = fmt::format("cells[{}]", i);
        if (!c.is_object()) return check.Fail(field, "must be an object");
        LevelCell cell;
        if (!check.Int(c, "x", field + ".x", 0, level.columns - 1, cell.x)) return false;
        if (!check.Int(c, "z", field + ".z", 0, LevelData::LastPlayedRow, cell.z)) return false;
        auto state = c.find("state");
        if (state == c.end()) return check.Fail(field + ".state", "is missing");
        if (!state->is_string() || !GridStateFromName(state->get<std::string>()))
            return check.Fail(field + ".state", fmt::format("is {}; it must be \"None\", \"Key\", \"Clear\" or \"Empty\"",
                                                            Shown(*state)));
        // The test above has shown that the name is known, so the optional holds a value here.
        cell.state = *GridStateFromName(state->get<std::string>());
        // A cell without a key leaves cell.key empty, which is not the same as key 0, a valid
        // value.
        if (c.contains("key")) {
            int value = 0;
            if (!check.Int(c, "key", field + ".key", LevelData::MinValue, LevelData::MaxValue, value)) return false;
            cell.key = value;
        }
        if (!seen.insert({cell.x, cell.z}).second)
            return check.Fail(field, fmt::format("repeats the cell ({}, {})", cell.x, cell.z));
        level.cells.push_back(cell);
    }
    return true;
}

bool ParseGoals(const Json& root, LevelData& level, Checker& check) {
    const Json* goals = nullptr;
    if (!check.Array(root, "goals", "goals", goals)) return false;
    // The count is checked before the loop; the values keep their file order, and repeats are
    // allowed.
    if (goals->empty() || goals->size() > static_cast<size_t>(LevelData::MaxGoals))
        return check.Fail("goals", fmt::format("holds {} values; a level has 1 to {} goals", goals->size(), LevelData::MaxGoals));
    for (size_t i = 0; i < goals->size(); ++i) {
        int value = 0;
        if (!check.IntValue((*goals)[i], fmt::format("goals[{}]", i), LevelData::MinValue, LevelData::MaxValue, value))
            return false;
        level.goals.push_back(value);
    }
    return true;
}

// A field that is absent leaves its default in the level, but one that is present and wrong
// refuses the whole file.
bool ParseOptional(const Json& root, LevelData& level, Checker& check) {
    if (auto it = root.find("tutorial"); it != root.end()) {
        if (!it->is_array() || it->size() != LevelData::TutorialSteps)
            return check.Fail("tutorial", fmt::format("must list {} cells [x, z]", LevelData::TutorialSteps));
        // Filled locally and stored after the loop, so level.tutorial is set only once all the
        // steps have passed.
        std::array<GridPosition, LevelData::TutorialSteps> steps{};
        for (int i = 0; i < LevelData::TutorialSteps; ++i) {
            const std::string field = fmt::format("tutorial[{}]", i);
            if (!check.Point((*it)[i], field, level.columns, steps[i])) return false;
            const LevelCell* cell = level.CellAt(steps[i].x, steps[i].z);
            if (!cell || !cell->key) return check.Fail(field, "must name a cell that holds a key");
            // Its key leaves at the earlier step, so the tutorial could never go on.
            for (int j = 0; j < i; ++j)
                if (steps[j] == steps[i])
                    return check.Fail(field, fmt::format("repeats the cell of tutorial[{}]", j));
        }
        level.tutorial = steps;
    }
    if (auto it = root.find("solution"); it != root.end()) {
        if (!it->is_array()) return check.Fail("solution", "must be a list of cells [x, z]");
        for (size_t i = 0; i < it->size(); ++i) {
            // Taps are checked for their range alone; unlike the tutorial steps, they are not
            // looked up among the cells.
            GridPosition p;
            if (!check.Point((*it)[i], fmt::format("solution[{}]", i), level.columns, p)) return false;
            level.solution.push_back(p);
        }
    }
    if (auto it = root.find("tapGap"); it != root.end()) {
        if (!it->is_number() || it->get<double>() < 0) return check.Fail("tapGap", "must be a number of seconds, 0 or more");
        level.tapGap = it->get<double>();
    }
    if (auto it = root.find("name"); it != root.end()) {
        if (!it->is_string()) return check.Fail("name", "must be a text");
        level.name = it->get<std::string>();
    }
    return true;
}

}  // namespace

// A linear search in file order. The pointer leads into the cells vector, so adding or removing
// cells can leave it dangling.
const LevelCell* LevelData::CellAt(int x, int z) const {
    for (const LevelCell& c : cells)
        if (c.x == x && c.z == z) return &c;
    return nullptr;
}

const char* GridStateName(GridStates state) {
    switch (state) {
        case GridStates::None: return "None";
        case GridStates::Key: return "Key";
        case GridStates::Clear: return "Clear";
        case GridStates::Empty: return "Empty";
    }
    // Reached only by a value outside the four enumerators, since each case above returns.
    return "None";
}

// Compares with what GridStateName gives, so the spellings live in one place. The match is exact:
// "Key" is found, "key" is not.
std::optional<GridStates> GridStateFromName(std::string_view name) {
    for (GridStates s : {GridStates::None, GridStates::Key, GridStates::Clear, GridStates::Empty})
        if (name == GridStateName(s)) return s;
    return std::nullopt;
}

// The error text is written only on failure; after a success the caller's string is as it was.
std::optional<LevelData> ParseLevelData(std::string_view text, const std::string& fileName, std::string* error) {
    Checker check(fileName);
    auto fail = [&]() -> std::optional<LevelData> {
        if (error) *error = check.Message();
        return std::nullopt;
    };
    Json root;
    try {
        root = Json::parse(text);
    } catch (const std::exception& e) {
        check.Fail("(file)", fmt::format("is not valid JSON: {}", e.what()));
        return fail();
    }
    if (!root.is_object()) {
        check.Fail("(file)", "must hold one JSON object");
        return fail();
    }
    LevelData level;
    level.fileName = fileName;
    // && runs left to right and stops at the first false, which gives the later steps a checked
    // columns and a filled cells list.
    const bool ok = check.Int(root, "columns", "columns", 1, LevelData::MaxColumns, level.columns) &&
                    check.Int(root, "rows", "rows", LevelData::MinRows, LevelData::MaxRows, level.rows) &&
                    check.Int(root, "mergeSlots", "mergeSlots", LevelData::MinMergeSlots, LevelData::MaxMergeSlots,
                              level.mergeSlots) &&
                    ParseGoals(root, level, check) && ParseCells(root, level, check) &&
                    ParseOptional(root, level, check);
    if (!ok) return fail();
    return level;
}

std::optional<LevelData> LoadLevelFile(const std::string& path, std::string* error) {
    // The bare file name goes into the level and the parser's messages; the message for a file
    // that cannot be opened shows the full path instead.
    const std::string name = std::filesystem::path(path).filename().string();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = fmt::format("{}: cannot be read (no such file?)", path);
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseLevelData(text.str(), name, error);
}

// Pads to at least three digits: 7 gives level_007.json and 1234 gives level_1234.json.
std::string LevelFileName(int level) { return fmt::format("Levels/level_{:03d}.json", level); }

// Optional fields are left out when they hold their defaults, which parsing restores. Fields
// LevelData has no member for, such as "difficulty", are lost when a file is loaded and written
// again.
std::string LevelDataToText(const LevelData& level) {
    Json root = Json::object();
    root["columns"] = level.columns;
    root["rows"] = level.rows;
    root["mergeSlots"] = level.mergeSlots;
    root["goals"] = level.goals;
    Json cells = Json::array();
    for (const LevelCell& c : level.cells) {
        Json cell = {{"x", c.x}, {"z", c.z}, {"state", GridStateName(c.state)}};
        // Tests whether a key is present, not its value, so a key of 0 is written too.
        if (c.key) cell["key"] = *c.key;
        cells.push_back(std::move(cell));
    }
    root["cells"] = std::move(cells);
    // Generic because the tutorial is an array and the solution a vector; each position becomes
    // the [x, z] pair that Checker::Point reads.
    auto points = [](auto& list) {
        Json out = Json::array();
        for (const GridPosition& p : list) out.push_back({p.x, p.z});
        return out;
    };
    if (level.tutorial) root["tutorial"] = points(*level.tutorial);
    if (!level.solution.empty()) root["solution"] = points(level.solution);
    if (level.tapGap > 0) root["tapGap"] = level.tapGap;
    if (!level.name.empty()) root["name"] = level.name;
    return root.dump();
}
