/*
 * Translates a level's board between lines of text and cells, one character for each cell. Parse
 * counts z down from the front row line by line, and Format writes the highest z first, so the
 * left and front it reports are what Parse needs to put the lines back in place. '?' parses to the
 * same cell as '_', so Format cannot bring it back.
 */
#include "Scenes/LevelBoardText.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

std::optional<LevelCell> CellOf(char c) {
    LevelCell cell;
    if (c >= '0' && c <= '9') {
        cell.key = c - '0';
    } else if (c == 'X') {
        cell.key = LevelData::MaxValue;
    } else if (c == '#') {
        cell.state = GridStates::Empty;
    } else if (c == '~') {
        cell.state = GridStates::Clear;
    } else if (c == 'o') {
        cell.state = GridStates::None;
    } else if (c != '_' && c != '?') {
        return std::nullopt;
    }
    return cell;
}

}  // namespace

char LevelBoardText::CharOf(const LevelCell& cell) {
    // A key decides before the state does. The digit arithmetic holds for keys 0 to 9.
    if (cell.key) return *cell.key == LevelData::MaxValue ? 'X' : char('0' + *cell.key);
    switch (cell.state) {
        case GridStates::Key: return '_';
        case GridStates::Empty: return '#';
        case GridStates::Clear: return '~';
        case GridStates::None: return 'o';
    }
    return '.';
}

std::optional<std::vector<LevelCell>> LevelBoardText::Parse(const std::vector<std::string>& rowsFromFront, int left,
                                                            int frontRow, std::string* error,
                                                            std::vector<GridPosition>* blanks) {
    auto fail = [&](std::string message) -> std::optional<std::vector<LevelCell>> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    std::vector<LevelCell> cells;
    for (size_t r = 0; r < rowsFromFront.size(); ++r) {
        const std::string& row = rowsFromFront[r];
        const int z = frontRow - static_cast<int>(r);
        for (size_t c = 0; c < row.size(); ++c) {
            const char ch = row[c];
            // Skipped characters still use up a column, since x comes from c; '\r' covers lines
            // with Windows endings.
            if (ch == '.' || ch == ' ' || ch == '\r') continue;
            std::optional<LevelCell> cell = CellOf(ch);
            if (!cell) return fail(fmt::format("board line {}: unknown character '{}'", r + 1, ch));
            // Tested only where a line holds a cell, so blank lines may run past the board.
            if (z < 0 || z > LevelData::LastPlayedRow)
                return fail(fmt::format("board line {}: row {} lies outside rows 0..{}", r + 1, z, LevelData::LastPlayedRow));
            cell->x = left + static_cast<int>(c);
            cell->z = z;
            if (cell->x < 0) return fail(fmt::format("board line {}: column {} lies left of column 0", r + 1, cell->x));
            if (ch == '?' && blanks) blanks->push_back({cell->x, cell->z});
            cells.push_back(*cell);
        }
    }
    return cells;
}

std::vector<std::string> LevelBoardText::Format(const std::vector<LevelCell>& cells, int* left, int* front) {
    // Without cells there are no bounds, so left and front keep what they held.
    if (cells.empty()) return {};
    int minX = cells[0].x, maxX = cells[0].x, minZ = cells[0].z, maxZ = cells[0].z;
    for (const LevelCell& cell : cells) {
        minX = std::min(minX, cell.x);
        maxX = std::max(maxX, cell.x);
        minZ = std::min(minZ, cell.z);
        maxZ = std::max(maxZ, cell.z);
    }
    std::vector<std::string> rows(static_cast<size_t>(maxZ - minZ + 1), std::string(static_cast<size_t>(maxX - minX + 1), '.'));
    for (const LevelCell& cell : cells) rows[static_cast<size_t>(maxZ - cell.z)][static_cast<size_t>(cell.x - minX)] = CharOf(cell);
    // For a row of dots only, the search returns npos and adding 1 wraps it to 0, so the whole row
    // is erased. Leading dots stay, as they hold the columns in place.
    for (std::string& row : rows) row.erase(row.find_last_not_of('.') + 1);
    if (left) *left = minX;
    if (front) *front = maxZ;
    return rows;
}
