/*
 * Turns a level sketch in text into a LevelSource and writes a design back as such text. Parse
 * reads headers up to "map:", takes each later line as a map row, and only then places the map and
 * runs the checks that need the whole level, because the headers may come in any order. The first
 * check that fails ends the work with a message and no level. Read fetches a file and hands its
 * text to Parse. Format writes the map last, since Parse would take anything after it for rows.
 */
#include "Tools/LevelAscii.h"

#include "Engine/Store/WholeFile.h"
#include "Scenes/LevelBoardText.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

namespace Strongbox {

namespace {


// Text of nothing but blanks has no first character to keep and gives an empty string, which Parse
// relies on to skip blank lines.
std::string Trim(std::string_view text) {
    const size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string_view::npos) return {};
    const size_t end = text.find_last_not_of(" \t\r");
    return std::string(text.substr(begin, end - begin + 1));
}

// The whole text must be the number: for "5x" stoi stops after one character, so `used` is 1
// against a size of 2 and the result is false, though `out` already holds 5. Text without digits
// or beyond the range of int makes stoi throw, which also ends as false.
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
    // "columns" is a count and starts at 1, while "left" and "front" are positions and start at 0.
    // The other number headers, "slots" and "rows", get the full int range, so the range check in
    // Parse lets them through.
    if (field == "columns") return {1, MaxColumns};
    if (field == "left") return {0, MaxColumns - 1};
    if (field == "front") return {0, FrontRow};
    return {INT_MIN, INT_MAX};
}

}  // namespace

std::optional<LevelSource> LevelAscii::Parse(std::string_view text, std::string* error) {
    auto fail = [&](std::string message) -> std::optional<LevelSource> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    LevelSource source;
    LevelDesign& level = source.level;
    level.columns = DefaultColumns;
    // Kept optional until the loop is over: the default for `left` needs the final column count
    // and the map's width.
    std::optional<int> left, front;
    std::vector<std::string> map;
    bool inMap = false;
    bool sawGoals = false, sawSlots = false;

    std::istringstream lines{std::string(text)};
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // getline strips only the line feed, so a file with CRLF line ends would otherwise carry a
        // stray character into the map rows.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Map lines are kept untrimmed, blank ones included, because leading spaces and empty
        // lines hold the places of columns and rows. Nothing leaves this mode, so a header below
        // the map is read as a row.
        if (inMap) {
            map.push_back(line);
            continue;
        }
        if (Trim(line).empty()) continue;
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
        } else if (field == "tip") {
            level.tip = value;
        } else if (field == "stage") {
            level.stage = value;
        } else if (field == "goals") {
            std::istringstream values(value);
            std::string word;
            while (values >> word) {
                if (!ParseInt(word, n)) return fail(fmt::format("line {}: goal \"{}\" is not a number", number, word));
                level.goals.push_back(n);
            }
            // Set even when the line lists no values; the empty list then goes on to
            // level.Problems(). A second "goals:" line adds to the first.
            sawGoals = true;
        } else if (field == "keys") {
            std::istringstream values(value);
            std::string word;
            while (values >> word) {
                if (word == ".") {
                    source.fill.push_back(NoKey);
                    continue;
                }
                if (!ParseInt(word, n) || n < 0 || n > MaxKeyValue)
                    return fail(fmt::format("line {}: key \"{}\" is not a value 0..{} or \".\"", number, word, MaxKeyValue));
                source.fill.push_back(n);
            }
        } else if (field == "tutorial") {
            source.tutorial = value == "yes";
        } else if (field == "slots" || field == "columns" || field == "rows" || field == "left" || field == "front") {
            if (!ParseInt(value, n)) return fail(fmt::format("line {}: {} \"{}\" is not a number", number, field, value));
            if (const auto [low, high] = PlacingRange(field); n < low || n > high)
                return fail(fmt::format("line {}: {} {} is outside {}..{}", number, field, n, low, high));
            if (field == "slots") level.mergeSlots = n, sawSlots = true;
            if (field == "columns") level.columns = n;
            if (field == "rows") level.rows = n;
            if (field == "left") left = n;
            if (field == "front") front = n;
        } else {
            return fail(fmt::format("line {}: unknown header \"{}\"", number, field));
        }
    }
    if (!sawGoals) return fail("no \"goals:\" line");
    if (!sawSlots) return fail("no \"slots:\" line");
    while (!map.empty() && Trim(map.back()).empty()) map.pop_back();
    // Trailing blank lines are dropped first, so a "map:" with only blanks under it fails here
    // just as a text without "map:" does.
    if (map.empty()) return fail("no map after \"map:\"");

    size_t width = 0;
    // Trailing spaces and dots do not count towards the width. A row made only of them gives npos,
    // and npos + 1 wraps to 0. With 14 columns and a widest row of 5, the map starts at column (14
    // - 5) / 2 = 4.
    for (const std::string& row : map) width = std::max(width, row.find_last_not_of(" .") + 1);
    const int x0 = left.value_or((level.columns - int(width)) / 2);
    std::string problem;
    auto cells = LevelBoardText::Parse(map, x0, front.value_or(FrontRow), &problem, &source.blanks);
    if (!cells) return fail(problem);
    level.cells = std::move(*cells);
    if (auto problems = level.Problems(); !problems.empty()) return fail(problems.front());
    // Each '?' needs its own entry, and "." counts as one: "keys: 4 . 2" suits three blanks but
    // adds only two keys to the total checked below.
    if (source.fill.size() != source.blanks.size())
        return fail(fmt::format("{} '?' cells and {} values under \"keys:\"", source.blanks.size(), source.fill.size()));
    // Refused whole rather than cut: the solver keeps every key of a level in one 64-bit set.
    const int keys = level.KeyCount() + int(std::count_if(source.fill.begin(), source.fill.end(), [](int v) { return v != NoKey; }));
    if (keys > MaxBoardKeys) return fail(fmt::format("the filled sketch holds {} keys; the tools handle at most {}", keys, MaxBoardKeys));
    return source;
}

std::optional<LevelSource> LevelAscii::Read(const std::string& path, std::string* error) {
    std::string why;
    const std::optional<std::string> text = Engine::ReadWholeFile(path, &why);
    if (!text) {
        if (error) *error = "cannot be read (" + why + ")";
        return std::nullopt;
    }
    return Parse(*text, error);
}

std::string LevelAscii::Format(const LevelDesign& level) {
    std::string text;
    if (!level.name.empty()) text += "name: " + level.name + "\n";
    if (!level.stage.empty()) text += "stage: " + level.stage + "\n";
    if (!level.tip.empty()) text += "tip: " + level.tip + "\n";
    // Goals and slots are written whatever their values, because Parse refuses a text without
    // either line.
    text += "goals:";
    for (int goal : level.goals) text += fmt::format(" {}", goal);
    text += fmt::format("\nslots: {}\n", level.mergeSlots);
    if (level.columns != DefaultColumns) text += fmt::format("columns: {}\n", level.columns);
    if (level.rows != MinRows) text += fmt::format("rows: {}\n", level.rows);
    if (level.tutorial) text += "tutorial: yes\n";
    int left = 0, front = FrontRow;
    const std::vector<std::string> rows = LevelBoardText::Format(level.cells, &left, &front);
    size_t width = 0;
    for (const std::string& row : rows) width = std::max(width, row.size());
    // Uses the same centring formula as Parse, so the line appears only when centring would put
    // the map elsewhere. With 10 columns and a width of 5, a map at column 2 needs no line and one
    // at column 3 gets "left: 3".
    if (!rows.empty() && left != (level.columns - int(width)) / 2) text += fmt::format("left: {}\n", left);
    if (!rows.empty() && front != FrontRow) text += fmt::format("front: {}\n", front);
    text += "map:\n";
    for (const std::string& row : rows) text += row + "\n";
    return text;
}

}  // namespace Strongbox
