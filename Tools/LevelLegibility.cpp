/*
 * Finds keys whose appearance on the board disagrees with what the rules let the player tap. The
 * constructor flattens the level into one grid of cell kinds and key indices, which the later
 * queries read. LooksFree works out from that grid alone which keys seem reachable, and FaultIn
 * compares its bit set with the state's active keys, asking Reason for the wording of the first
 * difference. Check looks at the start board only, or walks the reachable boards depth first when
 * a gap or Clear cell lies ahead of some key.
 */
#include "Tools/LevelLegibility.h"

#include <fmt/format.h>

#include <array>
#include <bit>
#include <functional>

#include "Rules/LevelStateTable.h"

namespace Strongbox {

namespace {
constexpr int Dx[4] = {0, 0, 1, -1};
constexpr int Dz[4] = {1, -1, 0, 0};
// Capacity of the fixed arrays in LooksFree, so a level's columns times rows must not exceed it.
constexpr int BoardCells = MaxColumns * MaxRows;
}  // namespace

// Taps are listed by cell rather than by key index, as in "after the taps 3,16;4,16"; an empty
// list reads as the start.
std::string LegibilityFault::Text(const LevelModel& model) const {
    const LevelModel::KeySpot& spot = model.Keys()[size_t(key)];
    std::string when = "at the start";
    if (!taps.empty()) {
        when = "after the taps ";
        for (size_t i = 0; i < taps.size(); ++i) {
            const LevelModel::KeySpot& tap = model.Keys()[size_t(taps[i])];
            when += fmt::format("{}{},{}", i ? ";" : "", tap.x, tap.z);
        }
    }
    return fmt::format("the {} at ({}, {}) {} {}: {}", spot.value, spot.x, spot.z,
                       looksFree ? "looks free but stays blocked" : "looks blocked but may be tapped", when, why);
}

LevelLegibility::LevelLegibility(const LevelModel& model) : model_(model) {
    const LevelBoard& level = model.Level();
    columns_ = level.columns, rows_ = level.rows;
    // Cells the level does not list stay Missing, so holes in the drawing need no entry of their
    // own.
    kinds_.assign(size_t(columns_) * size_t(rows_), Kind::Missing);
    keyOfCell_.assign(kinds_.size(), -1);
    for (const LevelCell& cell : level.cells) {
        Kind kind = Kind::Missing;
        switch (cell.state) {
            case GridStates::None: kind = Kind::None; break;
            case GridStates::Key: kind = Kind::Floor; break;
            case GridStates::Clear: kind = Kind::Clear; break;
            case GridStates::Empty: kind = Kind::Empty; break;
        }
        // Written without a bounds test: each listed cell must lie within columns by rows.
        kinds_[size_t(Index(cell.x, cell.z))] = kind;
    }
    const auto& keys = model.Keys();
    for (int k = 0; k < int(keys.size()); ++k) {
        keyOfCell_[size_t(Index(keys[size_t(k)].x, keys[size_t(k)].z))] = k;
        // Needs the complete grid, hence the second loop. A larger z is nearer the front, and one
        // see-through cell ahead of any key is enough to make Check search beyond the start.
        for (int z = keys[size_t(k)].z + 1; z <= FrontRow; ++z) {
            const Kind kind = KindAt(keys[size_t(k)].x, z);
            if (kind == Kind::Missing || kind == Kind::None || kind == Kind::Clear) seeThrough_ = true;
        }
    }
}

// Coordinates off the board read as Missing, which lets callers probe neighbours and rows ahead
// without testing the edges first.
LevelLegibility::Kind LevelLegibility::KindAt(int x, int z) const {
    if (x < 0 || x >= columns_ || z < 0 || z >= rows_) return Kind::Missing;
    return kinds_[size_t(Index(x, z))];
}

int LevelLegibility::OnBoardKeyAt(const LevelState& state, int x, int z) const {
    if (KindAt(x, z) != Kind::Floor) return -1;
    const int key = keyOfCell_[size_t(Index(x, z))];
    // The sign test must come first, since -1 is no valid shift count; a key already taken off the
    // board leaves its cell as open floor.
    return key >= 0 && (state.onBoard >> key & 1) ? key : -1;
}

// Two ways to look free: touching floor that connects to the front row, or having no Empty cell
// and no remaining key ahead in the column. Bit k of the result stands for key k.
uint64_t LevelLegibility::LooksFree(const LevelState& state) const {
    // The open floor joined to the front row: a key beside it has a lane out.
    std::array<bool, BoardCells> joined{};
    std::array<int16_t, BoardCells> stack;
    int top = 0;
    for (int x = 0; x < columns_; ++x)
        if (KindAt(x, FrontRow) == Kind::Floor && OnBoardKeyAt(state, x, FrontRow) < 0) {
            joined[size_t(Index(x, FrontRow))] = true;
            stack[size_t(top++)] = int16_t(Index(x, FrontRow));
        }
    while (top > 0) {
        const int cell = stack[size_t(--top)];
        const int x = cell % columns_, z = cell / columns_;
        for (int d = 0; d < 4; ++d) {
            const int nx = x + Dx[d], nz = z + Dz[d];
            // KindAt comes before the indexing so that an off-board neighbour never reaches the
            // array. Marking cells as they are pushed means each enters the stack at most once,
            // which keeps it within BoardCells.
            if (nz > FrontRow || KindAt(nx, nz) != Kind::Floor || joined[size_t(Index(nx, nz))] || OnBoardKeyAt(state, nx, nz) >= 0)
                continue;
            joined[size_t(Index(nx, nz))] = true;
            stack[size_t(top++)] = int16_t(Index(nx, nz));
        }
    }
    uint64_t free = 0;
    const auto& keys = model_.Keys();
    // Clears the lowest set bit each round, for example 0b1100 to 0b1000, so only keys still on
    // the board are visited.
    for (uint64_t set = state.onBoard; set; set &= set - 1) {
        const int k = std::countr_zero(set);
        const auto& spot = keys[size_t(k)];
        bool open = spot.z == FrontRow;
        for (int d = 0; d < 4 && !open; ++d) {
            const int nx = spot.x + Dx[d], nz = spot.z + Dz[d];
            open = KindAt(nx, nz) == Kind::Floor && joined[size_t(Index(nx, nz))];
        }
        if (!open) {
            open = true;
            // Runs to the last row, past FrontRow, whereas the flood above stops there. Clear,
            // None and Missing cells do not block the view.
            for (int z = spot.z + 1; z < rows_ && open; ++z)
                open = KindAt(spot.x, z) != Kind::Empty && OnBoardKeyAt(state, spot.x, z) < 0;
        }
        if (open) free |= 1ull << k;
    }
    return free;
}

// What the player sees of the key, and what the rules made of it.
std::string LevelLegibility::Reason(const LevelState& state, int key, bool looksFree) const {
    const auto& spot = model_.Keys()[size_t(key)];
    // Taken as the start when no key has left the board, which selects the start-up wording over
    // the flood wording.
    const bool atStart = state.onBoard == model_.Start().onBoard;
    if (looksFree) {
        bool columnClear = true;
        bool seeThrough = false;
        for (int z = spot.z + 1; z < rows_; ++z) {
            const Kind kind = KindAt(spot.x, z);
            columnClear &= kind != Kind::Empty && OnBoardKeyAt(state, spot.x, z) < 0;
            seeThrough |= z <= FrontRow && (kind == Kind::Clear || kind == Kind::None || kind == Kind::Missing);
        }
        // If the column is clear and a lane exists too, the column is the one reported.
        const char* seen = columnClear ? "nothing that blocks stands ahead in its column" : "a lane of open floor joins it to the front row";
        if (atStart) {
            int farthest = -1;
            // No break here: the last match wins, leaving the cell farthest ahead, or -1 if only
            // Missing cells follow.
            for (int z = spot.z + 1; z < rows_; ++z)
                if (KindAt(spot.x, z) != Kind::Missing) farthest = z;
            return farthest >= 0 ? fmt::format("{}, but the start-up test finds the farthest cell ahead, ({}, {}), blocking", seen,
                                               spot.x, farthest)
                                 : fmt::format("{}, but the start-up test keeps it waiting", seen);
        }
        return fmt::format("{}, but no tap's flood has reached it{}", seen,
                           seeThrough && columnClear ? " (a flood stops at glass and gaps)" : "");
    }
    // The nearest blocker is named. For a key that LooksFree rejected, its column scan has met
    // one, so this fallback is then replaced.
    std::string blocker = "something";
    for (int z = spot.z + 1; z < rows_; ++z) {
        if (KindAt(spot.x, z) == Kind::Empty) {
            blocker = fmt::format("the Empty cell at ({}, {})", spot.x, z);
            break;
        }
        if (const int other = OnBoardKeyAt(state, spot.x, z); other >= 0) {
            blocker = fmt::format("the {} at ({}, {})", model_.Keys()[size_t(other)].value, spot.x, z);
            break;
        }
    }
    return fmt::format("{} stands ahead in its column and no lane of open floor joins it to the front row, but {}", blocker,
                       atStart ? "the start-up test looks only at the farthest cell ahead" : "a tap's flood woke it");
}

// A won board has no fault; a lost one is still compared.
std::optional<LegibilityFault> LevelLegibility::FaultIn(const LevelState& state) const {
    if (state.outcome == LevelOutcome::Won) return std::nullopt;
    const uint64_t looks = LooksFree(state);
    // Masked because LooksFree reports only keys on the board; an active bit of a departed key
    // would otherwise count as a difference.
    const uint64_t rules = state.active & state.onBoard;
    // With looks 0b0110 and rules 0b0011 this gives 0b0101: key 0 is reported, as one that looks
    // blocked but may be tapped. Key 2 differs too but goes unmentioned.
    const uint64_t differ = looks ^ rules;
    if (!differ) return std::nullopt;
    LegibilityFault fault;
    fault.key = std::countr_zero(differ);
    fault.looksFree = looks >> fault.key & 1;
    fault.why = Reason(state, fault.key, fault.looksFree);
    return fault;
}

LegibilityReport LevelLegibility::Check(size_t budget) const {
    if (seeThrough_) return CheckEveryBoard(budget);
    LegibilityReport report;
    report.boards = 1;
    report.fault = FaultIn(model_.Start());
    return report;
}

LegibilityReport LevelLegibility::CheckEveryBoard(size_t budget) const {
    LegibilityReport report;
    const LevelState start = model_.Start();
    report.boards = 1;
    report.searched = true;
    if ((report.fault = FaultIn(start))) return report;

    // Depth first over every settled board the taps reach, each looked at once.
    LevelStateTable seen;
    seen.Insert(start, true);
    std::vector<int> taps;
    // Returns true to stop the whole search, on a fault or a spent budget. `taps` holds the path
    // to the board in hand, so each push is undone only when the search goes on.
    std::function<bool(const LevelState&)> visit = [&](const LevelState& state) {
        for (uint64_t set = model_.TappableSet(state); set; set &= set - 1) {
            const int key = std::countr_zero(set);
            const LevelState next = model_.After(state, key);
            // Won boards are neither stored nor counted. A board reached by another order of the
            // same taps is skipped, so the reported path is the first found, not necessarily the
            // shortest.
            if (next.outcome == LevelOutcome::Won || !seen.Insert(next, true)) continue;
            ++report.boards;
            taps.push_back(key);
            if ((report.fault = FaultIn(next))) {
                // FaultIn knows only the state, so the path is added here.
                report.fault->taps = taps;
                return true;
            }
            // The start counts towards the size: a budget of 1000 stops once 999 further boards
            // are stored. The newest board has been checked by then, but its successors have not.
            if (seen.Size() >= budget) {
                report.complete = false;
                return true;
            }
            if (visit(next)) return true;
            taps.pop_back();
        }
        return false;
    };
    visit(start);
    return report;
}

}  // namespace Strongbox
