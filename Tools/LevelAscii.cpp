/*
 * Reads levels from a plain text form and writes them back. The text has "name: value" headers,
 * then "map:" and one character per cell, with the last row nearest the front. Read loads a file
 * and hands it to Parse, which collects headers and rows first and places cells only at the end,
 * because the position depends on the widest row and on headers in any order. Format goes the
 * other way and leaves out values that Parse would work out itself, so the default columns and the
 * centring formula must stay the same in both.
 */
#include "Tools/LevelAscii.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

namespace Strongbox {

namespace {

// Used by Parse when there is no "columns:" line and by Format to decide whether to write one.
// Changing it moves the centred maps of files that rely on the default.
constexpr int DefaultColumns = 14;

// Text of nothing but blanks gives an empty string.
std::string Trim(std::string_view text) {
    const size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string_view::npos) return {};
    const size_t end = text.find_last_not_of(" \t\r");
    return std::string(text.substr(begin, end - begin + 1));
}

// Accepts a number only if it fills the whole text: "12x" stops after 2 of 3 characters and fails.
// Text that is no number or does not fit an int makes stoi throw, which also counts as failure.
// After a failure, out may have been overwritten.
bool ParseInt(const std::string& text, int& out) {
    if (text.empty()) return false;
    size_t used = 0;
    try {
        out = std::stoi(text, &used);
    } catch (const std::exception&) {
        return false;
    }
    return used == text.size();
}

// The values of the headers that place the map; far-off ones would overflow placing it (and
// put every cell off the board).
std::pair<int, int> PlacingRange(const std::string& field) {
    if (field == "columns") return {1, MaxColumns};
    if (field == "left") return {0, MaxColumns - 1};
    if (field == "bottom") return {0, FrontRow};
    // Slots and rows play no part in placing the map, so any int passes here.
    return {INT_MIN, INT_MAX};
}

// Turns a map character into a cell without a position, which Parse fills in. A digit or letter
// sets the key and leaves the state at its default; "." keeps both defaults.
std::optional<DesignCell> CellOf(char c) {
    DesignCell cell;
    if (c >= '0' && c <= '9') {
        cell.key = c - '0';
    } else if (c == 'A' || c == 'a') {
        // Ten needs a single character, or the columns of the map would no longer line up. Either
        // case is read; CharOf writes the capital.
        cell.key = 10;
    } else if (c == '.') {
    } else if (c == '#') {
        cell.state = DesignCellState::Empty;
    } else if (c == '~') {
        cell.state = DesignCellState::Clear;
    } else if (c == '_') {
        cell.state = DesignCellState::None;
    } else {
        return std::nullopt;
    }
    return cell;
}

}  // namespace

char LevelAscii::CharOf(const DesignCell& cell) {
    // A key wins over the state, so the state is looked at only for cells without one. Key 7 gives
    // '7'.
    if (cell.key != NoKey) return cell.key == 10 ? 'A' : char('0' + cell.key);
    switch (cell.state) {
        case DesignCellState::Key: return '.';
        case DesignCellState::Empty: return '#';
        case DesignCellState::Clear: return '~';
        case DesignCellState::None: return '_';
    }
    return '?';
}

// Returns nothing at the first problem and describes it in error, if given. On success error is
// left untouched.
std::optional<LevelSource> LevelAscii::Parse(std::string_view text, std::string* error) {
    auto fail = [&](std::string message) -> std::optional<LevelSource> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    LevelSource source;
    LevelDesign& level = source.level;
    level.columns = DefaultColumns;
    // Kept optional because a missing "left:" centres the map, while "left: 0" puts it against the
    // edge.
    std::optional<int> left, bottom;
    std::vector<std::string> map;
    bool inMap = false;
    bool sawGoals = false, sawSlots = false;

    std::istringstream lines{std::string(text)};
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // Files with Windows line ends leave a '\r' here, which would count as an unknown
        // character in a map row.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (inMap) {
            // Rows are kept untrimmed, since leading spaces shift the cells. After "map:" all
            // lines are rows, so headers must come before it.
            map.push_back(line);
            continue;
        }
        if (Trim(line).empty()) continue;
        // Splits at the first colon, so a name may hold more: "name: A: B" gives "A: B".
        const size_t colon = line.find(':');
        if (colon == std::string::npos) return fail(fmt::format("line {}: expected \"name: value\" or \"map:\"", number));
        const std::string field = Trim(std::string_view(line).substr(0, colon));
        const std::string value = Trim(std::string_view(line).substr(colon + 1));
        int n = 0;
        if (field == "map") {
            inMap = true;
        } else if (field == "name") {
            level.name = value;
        } else if (field == "note") {
        } else if (field == "goals") {
            // Repeated "goals:" lines add to the list, as do "keys:" lines. An empty one still
            // counts as present.
            std::istringstream values(value);
            std::string word;
            while (values >> word) {
                if (!ParseInt(word, n)) return fail(fmt::format("line {}: goal \"{}\" is not a number", number, word));
                level.goals.push_back(n);
            }
            sawGoals = true;
        } else if (field == "keys") {
            std::istringstream values(value);
            std::string word;
            while (values >> word) {
                if (word == ".") {
                    // A "." still takes a place in the list, so that later values stay matched to
                    // their '?' cells.
                    source.fill.push_back(NoKey);
                    continue;
                }
                if (!ParseInt(word, n) || n < 0 || n > MaxKeyValue)
                    return fail(fmt::format("line {}: key \"{}\" is not a value 0..{} or \".\"", number, word, MaxKeyValue));
                source.fill.push_back(n);
            }
        } else if (field == "tutorial") {
            // Anything but exactly "yes" means no.
            source.tutorial = value == "yes";
        } else if (field == "slots" || field == "columns" || field == "rows" || field == "left" || field == "bottom") {
            if (!ParseInt(value, n)) return fail(fmt::format("line {}: {} \"{}\" is not a number", number, field, value));
            // Checked before the value is stored, so the placing arithmetic below works on small
            // numbers.
            if (const auto [low, high] = PlacingRange(field); n < low || n > high)
                return fail(fmt::format("line {}: {} {} is outside {}..{}", number, field, n, low, high));
            if (field == "slots") level.mergeSlots = n, sawSlots = true;
            if (field == "columns") level.columns = n;
            if (field == "rows") level.rows = n;
            if (field == "left") left = n;
            if (field == "bottom") bottom = n;
        } else {
            return fail(fmt::format("line {}: unknown header \"{}\"", number, field));
        }
    }
    if (!sawGoals) return fail("no \"goals:\" line");
    if (!sawSlots) return fail("no \"slots:\" line");
    while (!map.empty() && Trim(map.back()).empty()) map.pop_back();
    // Blank rows at the end were dropped first, as they would push the real rows back from the
    // front.
    if (map.empty()) return fail("no map after \"map:\"");

    size_t width = 0;
    // For a row of spaces find_last_not_of gives npos, and adding 1 wraps it to 0, so such a row
    // adds no width.
    for (const std::string& row : map) width = std::max(width, row.find_last_not_of(' ') + 1);
    // With 14 columns and a widest row of 9 this is 5 / 2 = 2, so the spare column goes to the
    // right. Leading spaces count towards the width.
    const int x0 = left.value_or((level.columns - int(width)) / 2);
    const int zLast = bottom.value_or(FrontRow);
    for (size_t r = 0; r < map.size(); ++r) {
        // The last row lands on zLast and earlier rows on smaller z: of three rows, the first gets
        // zLast - 2.
        const int z = zLast - int(map.size() - 1 - r);
        for (size_t c = 0; c < map[r].size(); ++c) {
            if (map[r][c] == ' ') continue;
            // Blanks are collected row by row from the left, the order in which the map is read.
            // The cell itself is stored like a ".", so the level has a cell there too.
            if (map[r][c] == '?') source.blanks.push_back({x0 + int(c), z});
            auto cell = CellOf(map[r][c] == '?' ? '.' : map[r][c]);
            if (!cell) return fail(fmt::format("map line {}: unknown character '{}'", r + 1, map[r][c]));
            cell->x = x0 + int(c);
            cell->z = z;
            level.cells.push_back(*cell);
        }
    }
    if (auto problems = level.Problems(); !problems.empty()) return fail(problems.front());
    // Needs one value per '?', so a map without any must have no keys listed.
    if (source.fill.size() != source.blanks.size())
        return fail(fmt::format("{} '?' cells and {} values under \"keys:\"", source.blanks.size(), source.fill.size()));
    return source;
}

std::optional<LevelSource> LevelAscii::Read(const std::string& path, std::string* error) {
    // Binary mode keeps line ends as they are in the file; Parse strips the '\r'. An empty file
    // opens fine and fails in Parse for want of a "goals:" line.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open the file";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), error);
}

// Writes the level's own data only; a '?' in the text it came from appears as whatever its cell
// now holds.
std::string LevelAscii::Format(const LevelDesign& level) {
    std::string text;
    if (!level.name.empty()) text += "name: " + level.name + "\n";
    text += "goals:";
    for (int goal : level.goals) text += fmt::format(" {}", goal);
    text += fmt::format("\nslots: {}\n", level.mergeSlots);
    if (level.columns != DefaultColumns) text += fmt::format("columns: {}\n", level.columns);
    if (level.rows != MinRows) text += fmt::format("rows: {}\n", level.rows);
    if (!level.tutorial.empty()) text += "tutorial: yes\n";
    // Without cells the bounds below would stay crossed: 14 columns would give a width of 0 - 14 +
    // 1 = -13. Parse does not accept the result, as it has no map rows.
    if (level.cells.empty()) return text + "map:\n";

    int minX = level.columns, maxX = 0, minZ = FrontRow, maxZ = 0;
    for (const DesignCell& cell : level.cells) {
        minX = std::min(minX, cell.x);
        maxX = std::max(maxX, cell.x);
        minZ = std::min(minZ, cell.z);
        maxZ = std::max(maxZ, cell.z);
    }
    const int width = maxX - minX + 1;
    // Same sum as in Parse, so the line is left out when centring gives the same place: cells from
    // x 3 to 10 in 14 columns are 8 wide, and (14 - 8) / 2 is 3.
    if (minX != (level.columns - width) / 2) text += fmt::format("left: {}\n", minX);
    if (maxZ != FrontRow) text += fmt::format("bottom: {}\n", maxZ);
    text += "map:\n";
    // A z without cells still gives an empty line; skipping it would move the rows behind it
    // forward.
    for (int z = minZ; z <= maxZ; ++z) {
        std::string row(size_t(width), ' ');
        for (const DesignCell& cell : level.cells)
            if (cell.z == z) row[size_t(cell.x - minX)] = CharOf(cell);
        while (!row.empty() && row.back() == ' ') row.pop_back();
        // The last row holds a cell at maxZ and so is never blank, which means Parse drops none of
        // these rows.
        text += row + "\n";
    }
    return text;
}

}  // namespace Strongbox
