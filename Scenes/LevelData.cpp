/*
 * Turns the JSON text of a level into a checked LevelData and writes one back as text. Reading
 * runs as a chain: LoadLevelFile fetches the text, ParseLevelData turns it into JSON, and
 * ParseLevelJson checks the fields and fills the level. One Checker goes through the whole check
 * and keeps the message for the first problem. The order of the checks matters: the column count
 * bounds the x of the cells, and the cells must be in place before the tutorial is looked up in
 * them. LevelDataToText goes the other way, and both directions share the state names and the list
 * of game fields.
 */
#include "Scenes/LevelData.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>
#include <filesystem>
#include <set>
#include <utility>

#include "Engine/Json/Json.h"
#include "Engine/Store/WholeFile.h"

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
    // Keeps a reference to the name, not a copy, so the string must outlive the checker.
    explicit Checker(const std::string& file) : file_(file) {}

    // Always returns false, so a check can report and give up in one statement. With file
    // "a.json", field "cells[3].x" and problem "is missing" the message is: a.json: "cells[3].x"
    // is missing.
    bool Fail(const std::string& field, const std::string& problem) {
        if (message_.empty()) message_ = fmt::format("{}: \"{}\" {}", file_, field, problem);
        return false;
    }
    const std::string& Message() const { return message_; }

    // An integer field within [low, high].
    bool Int(const Json& object, const char* key, const std::string& field, int low, int high, int& out) {
        auto it = object.find(key);
        if (it == object.end()) return Fail(field, "is missing");
        return IntValue(*it, field, low, high, out);
    }
    // `out` is written only on success; after a failure it holds what it held before.
    bool IntValue(const Json& value, const std::string& field, int low, int high, int& out) {
        // Point passes columns - 1 as `high`, so the column count must already be known to be at
        // least 1.
        assert(low <= high && high >= 0);
        if (!value.is_number_integer()) return Fail(field, fmt::format("must be a whole number, got {}", Shown(value)));
        // Beyond 32 bits a number would wrap into another ([1, 4294967298] read as [1, 2]).
        const std::optional<int> v = Engine::Json::ToInt32(value);
        // The message prints the JSON value and not *v, because v is empty for a number that does
        // not fit 32 bits.
        if (!v || *v < low || *v > high) return Fail(field, fmt::format("is {}; it must be {} to {}", value.dump(), low, high));
        out = *v;
        return true;
    }
    bool Array(const Json& object, const char* key, const std::string& field, const Json*& out) {
        auto it = object.find(key);
        if (it == object.end()) return Fail(field, "is missing");
        if (!it->is_array()) return Fail(field, "must be a list");
        // Points into the caller's document, which must stay alive and unchanged while the list is
        // read.
        out = &*it;
        return true;
    }
    // [x, z] inside the played board.
    bool Point(const Json& value, const std::string& field, int columns, GridPosition& out) {
        if (!value.is_array() || value.size() != 2) return Fail(field, "must be a pair [x, z]");
        // x is checked first, and a bad x ends the check, so z is not looked at. z is bounded by
        // the last played row, not by the level's "rows".
        return IntValue(value[0], field + "[0]", 0, columns - 1, out.x) &&
               IntValue(value[1], field + "[1]", 0, LevelData::LastPlayedRow, out.z);
    }

private:
    const std::string& file_;
    std::string message_;
};

// Needs level.columns already checked. Cells are appended as they pass, so a failure leaves a
// partly filled level, which ParseLevelJson drops.
bool ParseCells(const Json& root, LevelData& level, Checker& check) {
    const Json* cells = nullptr;
    if (!check.Array(root, "cells", "cells", cells)) return false;
    if (cells->empty()) return check.Fail("cells", "is empty; a level needs at least one cell");
    // The coordinates met so far; a second cell at the same place is refused rather than
    // overwriting the first.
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
        // The type test must come first: reading a non-string as std::string throws.
        if (!state->is_string() || !GridStateFromName(state->get<std::string>()))
            return check.Fail(field + ".state", fmt::format("is {}; it must be \"None\", \"Key\", \"Clear\" or \"Empty\"",
                                                            Shown(*state)));
        cell.state = *GridStateFromName(state->get<std::string>());
        // Only an absent "key" means a cell without one. A "key" of null is present, so it goes
        // through the integer check and is refused.
        if (c.contains("key")) {
            int value = 0;
            if (!check.Int(c, "key", field + ".key", LevelData::MinValue, LevelData::MaxValue, value)) return false;
            cell.key = value;
        }
        // insert reports false in `second` when the pair was already in the set.
        if (!seen.insert({cell.x, cell.z}).second)
            return check.Fail(field, fmt::format("repeats the cell ({}, {})", cell.x, cell.z));
        level.cells.push_back(cell);
    }
    return true;
}

bool ParseGoals(const Json& root, LevelData& level, Checker& check) {
    const Json* goals = nullptr;
    if (!check.Array(root, "goals", "goals", goals)) return false;
    // The size is checked before the loop, so an overlong list is refused without its values being
    // read.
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

// An optional text field of at most `limit` bytes.
bool Text(const Json& root, const char* key, size_t limit, std::string& out, Checker& check) {
    // A missing field is fine and leaves `out` as it was, which is empty for a fresh level.
    auto it = root.find(key);
    if (it == root.end()) return true;
    if (!it->is_string()) return check.Fail(key, fmt::format("must be a text, got {}", Shown(*it)));
    // The limit counts bytes, not letters: in UTF-8 an accented letter takes two bytes or more, so
    // fewer of them fit.
    if (it->get_ref<const std::string&>().size() > limit)
        return check.Fail(key, fmt::format("is {} bytes long; it may be at most {}", it->get_ref<const std::string&>().size(), limit));
    // Names and tips are one line on the screen and in the designers' maps.
    const std::string& text = it->get_ref<const std::string&>();
    // The cast matters where char is signed: the bytes of a non-ASCII UTF-8 letter would be
    // negative there, count as below 0x20 and be refused as control characters.
    if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
        return check.Fail(key, "must be one line of text, without control characters");
    out = text;
    return true;
}

// Runs after ParseCells, because the tutorial's steps are looked up among the level's cells.
bool ParseOptional(const Json& root, LevelData& level, Checker& check) {
    if (auto it = root.find("tutorial"); it != root.end()) {
        if (!it->is_array() || it->size() != LevelData::TutorialSteps)
            return check.Fail("tutorial", fmt::format("must list {} cells [x, z]", LevelData::TutorialSteps));
        std::array<GridPosition, LevelData::TutorialSteps> steps{};
        for (int i = 0; i < LevelData::TutorialSteps; ++i) {
            const std::string field = fmt::format("tutorial[{}]", i);
            if (!check.Point((*it)[i], field, level.columns, steps[i])) return false;
            const LevelCell* cell = level.CellAt(steps[i].x, steps[i].z);
            // Tests whether a key is there, not its value, so a key of value 0 is a valid step.
            if (!cell || !cell->key) return check.Fail(field, "must name a cell that holds a key");
            // Its key leaves at the earlier step, so the tutorial could never go on.
            for (int j = 0; j < i; ++j)
                if (steps[j] == steps[i])
                    return check.Fail(field, fmt::format("repeats the cell of tutorial[{}]", j));
        }
        // Set only once all the steps have passed.
        level.tutorial = steps;
    }
    if (auto it = root.find("solution"); it != root.end()) {
        if (!it->is_array()) return check.Fail("solution", "must be a list of cells [x, z]");
        // The taps are checked for shape and range only, not against the cells, and a cell may
        // appear more than once.
        for (size_t i = 0; i < it->size(); ++i) {
            GridPosition p;
            if (!check.Point((*it)[i], fmt::format("solution[{}]", i), level.columns, p)) return false;
            level.solution.push_back(p);
        }
    }
    // Whole numbers and fractions are both accepted, and both ends of the range are allowed.
    if (auto it = root.find("tapGap"); it != root.end()) {
        // A huge gap would keep autoplay waiting for good.
        if (!it->is_number() || it->get<double>() < 0 || it->get<double>() > LevelData::MaxTapGap)
            return check.Fail("tapGap", fmt::format("is {}; it must be a number of seconds, 0 to {}", Shown(*it),
                                                    LevelData::MaxTapGap));
        level.tapGap = it->get<double>();
    }
    return Text(root, "name", LevelData::MaxNameBytes, level.name, check) &&
           Text(root, "stage", LevelData::MaxNameBytes, level.stage, check) &&
           Text(root, "tip", LevelData::MaxTipBytes, level.tip, check);
}

// A value on one line, with a space after each colon and comma, as the level files are written.
std::string Inline(const Json& value) {
    const auto replace = Json::error_handler_t::replace;
    if (value.is_object()) {
        std::string text;
        for (auto it = value.begin(); it != value.end(); ++it)
            text += fmt::format("{}{}: {}", text.empty() ? "" : ", ", Json(it.key()).dump(-1, ' ', false, replace), Inline(it.value()));
        return "{" + text + "}";
    }
    if (value.is_array()) {
        std::string text;
        for (const Json& item : value) text += (text.empty() ? "" : ", ") + Inline(item);
        return "[" + text + "]";
    }
    return value.dump(-1, ' ', false, replace);
}

// Splits the game's fields from the tools' records, for reading and writing alike. A new game
// field must be added here too: otherwise it would also land in `rest`, and LevelDataToText would
// write it a second time from `extra`.
bool IsGameField(const std::string& key) {
    for (const char* field : {"columns", "rows", "mergeSlots", "goals", "cells", "tutorial", "solution", "tapGap", "name",
                              "stage", "tip"})
        if (key == field) return true;
    return false;
}

}  // namespace

const char* GridStateName(GridStates state) {
    switch (state) {
        case GridStates::None: return "None";
        case GridStates::Key: return "Key";
        case GridStates::Clear: return "Clear";
        case GridStates::Empty: return "Empty";
    }
    // Reached only by a value outside the enum; such a state is written as "None".
    return "None";
}

std::optional<GridStates> GridStateFromName(std::string_view name) {
    // Compares with GridStateName, so each spelling stands in one place and the match is exact,
    // capitals included. A new state must join this list, or files that use it are refused.
    for (GridStates s : {GridStates::None, GridStates::Key, GridStates::Clear, GridStates::Empty})
        if (name == GridStateName(s)) return s;
    return std::nullopt;
}

std::optional<LevelData> ParseLevelData(std::string_view text, const std::string& fileName, std::string* error,
                                        Json* rest) {
    std::string why;
    // The nesting limit is handed to the parser itself, so a document that is too deep fails here
    // with the reason in `why`.
    const std::optional<Json> parsed = Engine::Json::Parse(text, &why, LevelData::MaxNesting);
    if (!parsed) {
        if (error) *error = fmt::format("{}: \"(file)\" is not valid JSON: {}", fileName, why);
        return std::nullopt;
    }
    return ParseLevelJson(*parsed, fileName, error, rest);
}

std::optional<LevelData> ParseLevelJson(const Json& root, const std::string& fileName, std::string* error, Json* rest) {
    Checker check(fileName);
    // Hands over the checker's message, if the caller wants it, and gives the empty result. `rest`
    // stays untouched on every failure.
    auto fail = [&]() -> std::optional<LevelData> {
        if (error) *error = check.Message();
        return std::nullopt;
    };
    if (!root.is_object()) {
        check.Fail("(file)", "must hold one JSON object");
        return fail();
    }
    LevelData level;
    level.fileName = fileName;
    // The && chain stops at the first failing check, which keeps the order in force: ParseGoals,
    // ParseCells and ParseOptional run only with all three numbers in range.
    const bool ok = check.Int(root, "columns", "columns", 1, LevelData::MaxColumns, level.columns) &&
                    check.Int(root, "rows", "rows", LevelData::MinRows, LevelData::MaxRows, level.rows) &&
                    check.Int(root, "mergeSlots", "mergeSlots", LevelData::MinMergeSlots, LevelData::MaxMergeSlots,
                              level.mergeSlots) &&
                    ParseGoals(root, level, check) && ParseCells(root, level, check) &&
                    ParseOptional(root, level, check);
    if (!ok) return fail();
    // Starts from a fresh object, so nothing the caller had in `rest` is mixed in, and a level
    // without other fields gives an empty object rather than null.
    if (rest) {
        *rest = Json::object();
        for (auto it = root.begin(); it != root.end(); ++it)
            if (!IsGameField(it.key())) (*rest)[it.key()] = it.value();
    }
    return level;
}

std::optional<LevelData> LoadLevelFile(const std::string& path, std::string* error, Json* rest) {
    // Messages about the content carry the bare file name; a failed read names the full path.
    const std::string name = std::filesystem::path(path).filename().string();
    std::string why;
    const std::optional<std::string> text = Engine::ReadWholeFile(path, &why);
    if (!text) {
        if (error) *error = fmt::format("{}: cannot be read ({})", path, why);
        return std::nullopt;
    }
    return ParseLevelData(*text, name, error, rest);
}

// Pads to three digits and does not cut longer numbers: 7 gives level_007.json, 1234 gives
// level_1234.json.
std::string LevelFileName(int level) { return fmt::format("Levels/level_{:03d}.json", level); }

std::string LevelDataToText(const LevelData& level, const Json& extra) {
    // A text that is not UTF-8 (a map saved in Latin-1) gets U+FFFD rather than failing the write.
    auto quoted = [](const std::string& text) { return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace); };
    // Generic because the tutorial is an array and the solution a vector. Text longer than the
    // opening bracket means a point is already there, so a comma goes first: [[6, 16], [5, 15]].
    auto points = [](const auto& list) {
        std::string text = "[";
        for (const GridPosition& p : list) text += fmt::format("{}[{}, {}]", text.size() > 1 ? ", " : "", p.x, p.z);
        return text + "]";
    };
    std::string text = "{\n";
    // Empty optional fields are left out; the parser reads a missing one as empty, so nothing is
    // lost on the way back.
    if (!level.name.empty()) text += fmt::format("  \"name\": {},\n", quoted(level.name));
    if (!level.stage.empty()) text += fmt::format("  \"stage\": {},\n", quoted(level.stage));
    if (!level.tip.empty()) text += fmt::format("  \"tip\": {},\n", quoted(level.tip));
    text += fmt::format("  \"columns\": {},\n  \"rows\": {},\n  \"mergeSlots\": {},\n", level.columns, level.rows,
                        level.mergeSlots);
    text += fmt::format("  \"goals\": {},\n", Json(level.goals).dump());
    if (level.tutorial) text += fmt::format("  \"tutorial\": {},\n", points(*level.tutorial));
    if (!level.solution.empty()) text += fmt::format("  \"solution\": {},\n", points(level.solution));
    // 0 stands for "not recorded" and is not written.
    if (level.tapGap > 0) text += fmt::format("  \"tapGap\": {},\n", Json(level.tapGap).dump());
    // Anything but an object adds nothing. Game fields in `extra` are skipped, so the level's own
    // values win and no field appears twice.
    if (extra.is_object())
        for (auto it = extra.begin(); it != extra.end(); ++it)
            if (!IsGameField(it.key()))
                text += fmt::format("  {}: {},\n", quoted(it.key()), Inline(it.value()));
    // Sorts pointers, so the caller's level keeps its order and no cell is copied.
    std::vector<const LevelCell*> cells;
    for (const LevelCell& c : level.cells) cells.push_back(&c);
    // Row first, then column: (5, 15), (6, 15), (2, 16). Cells that compare equal keep their given
    // order.
    std::stable_sort(cells.begin(), cells.end(),
                     [](const LevelCell* a, const LevelCell* b) { return a->z != b->z ? a->z < b->z : a->x < b->x; });
    // "cells" comes last, so each field line before it can end with a comma without asking what
    // follows.
    text += "  \"cells\": [\n";
    for (size_t i = 0; i < cells.size(); ++i) {
        const LevelCell& c = *cells[i];
        // Doubled braces are how fmt writes a literal one.
        text += fmt::format("    {{\"x\": {}, \"z\": {}, \"state\": \"{}\"", c.x, c.z, GridStateName(c.state));
        if (c.key) text += fmt::format(", \"key\": {}", *c.key);
        // JSON allows no comma after the last element, so the final cell closes without one.
        text += i + 1 < cells.size() ? "},\n" : "}\n";
    }
    return text + "  ]\n}\n";
}
