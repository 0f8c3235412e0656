#include "Rules/LevelModel.h"

#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <cassert>
#include <cstdlib>

#include "Rules/BoardRules.h"
#include "Rules/MoveTimings.h"
#include "Rules/RowRules.h"

namespace Strongbox {

namespace {

constexpr double FrameSeconds = 1.0 / 60.0;  // a merge routine goes on in the next frame

// Every cell lies in rows 0..16 (the level reader refuses others), so per-tap scratch fits on the stack.
constexpr int BoardCells = MaxColumns * MinRows;

constexpr int Dx[4] = {0, 0, 1, -1};
constexpr int Dz[4] = {1, -1, 0, 0};

}  // namespace

int LevelState::RowSize() const {
    int size = 0;
    for (int v = 0; v <= MaxKeyValue; ++v) size += RowCount(v);
    return size;
}

size_t LevelStateHash::operator()(const LevelState& s) const {
    uint64_t h = s.onBoard * 0x9E3779B97F4A7C15ull;
    h ^= (s.active + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2)) * 0xBF58476D1CE4E5B9ull;
    h ^= (s.row + (uint64_t(s.goalsClaimed) << 56) + (h << 6) + (h >> 2)) * 0x94D049BB133111EBull;
    return size_t(h ^ (h >> 31));
}

LevelModel::LevelModel(const LevelBoard& level) : level_(level) {
    assert(level.KeyCount() <= MaxBoardKeys);
    // Keys are numbered as the file lists them, so that a map and its file play alike.
    std::stable_sort(level_.cells.begin(), level_.cells.end(),
                     [](const LevelCell& a, const LevelCell& b) { return a.z != b.z ? a.z < b.z : a.x < b.x; });
    const size_t size = size_t(level_.columns) * size_t(level_.rows);
    kinds_.assign(size, CellKind::Missing);
    keyOfCell_.assign(size, -1);
    for (const LevelCell& cell : level_.cells) {
        const int i = Index(cell.x, cell.z);
        switch (cell.state) {
            case GridStates::None: kinds_[i] = CellKind::None; break;
            case GridStates::Key: kinds_[i] = CellKind::Key; break;
            case GridStates::Clear: kinds_[i] = CellKind::Clear; break;
            case GridStates::Empty: kinds_[i] = CellKind::Empty; break;
        }
        if (cell.key) {
            keyOfCell_[i] = int(keys_.size());
            keys_.push_back({cell.x, cell.z, *cell.key});
        }
    }
    allGoals_ = uint8_t((1u << level_.goals.size()) - 1);
    for (int k = 0; k < int(keys_.size()); ++k) keysOfValue_[keys_[k].value] |= 1ull << k;
    for (int goal : level_.goals) ++goalsOfValue_[goal];
    LinkFloor();
    PackFloor();
    FindIslands();
}

// The Key floor cells with their Key floor neighbours, the only cells a flood enters.
void LevelModel::LinkFloor() {
    std::vector<int> floorOfCell(kinds_.size(), -1);
    for (const LevelCell& cell : level_.cells) {
        if (cell.state != GridStates::Key) continue;
        floorOfCell[Index(cell.x, cell.z)] = int(floor_.size());
        floor_.push_back({keyOfCell_[Index(cell.x, cell.z)], {}, 0});
    }
    for (const LevelCell& cell : level_.cells) {
        if (cell.state != GridStates::Key) continue;
        FloorCell& floor = floor_[floorOfCell[Index(cell.x, cell.z)]];
        for (int d = 0; d < 4; ++d) {
            const int nx = cell.x + Dx[d], nz = cell.z + Dz[d];
            if (Kind(nx, nz) == CellKind::Key) floor.neighbours[floor.neighbourCount++] = int16_t(floorOfCell[Index(nx, nz)]);
        }
    }
    floorOfKey_.resize(keys_.size());
    for (int k = 0; k < int(keys_.size()); ++k) floorOfKey_[k] = floorOfCell[Index(keys_[k].x, keys_[k].z)];
}

void LevelModel::PackFloor() {
    int left = level_.columns, right = -1, back = level_.rows, front = -1;
    for (const LevelCell& cell : level_.cells)
        if (cell.state == GridStates::Key)
            left = std::min(left, cell.x), right = std::max(right, cell.x), back = std::min(back, cell.z), front = std::max(front, cell.z);
    if (right < 0) return;
    stride_ = right - left + 2;
    if (stride_ * (front - back + 1) > 128) return;
    packed_ = true;
    keyOfBit_.fill(-1);
    auto bit = [&](int x, int z) { return CellBits(1) << ((z - back) * stride_ + (x - left)); };
    for (const LevelCell& cell : level_.cells)
        if (cell.state == GridStates::Key) floorBits_ |= bit(cell.x, cell.z);
    bitOfKey_.resize(keys_.size());
    for (int k = 0; k < int(keys_.size()); ++k) {
        bitOfKey_[k] = bit(keys_[k].x, keys_[k].z);
        keyOfBit_[size_t((keys_[k].z - back) * stride_ + (keys_[k].x - left))] = int8_t(k);
    }
    // The cells of any set of keys in eight look-ups, a byte of the set at a time.
    cellsOfKeyByte_.assign((keys_.size() + 7) / 8, {});
    for (size_t i = 0; i < cellsOfKeyByte_.size(); ++i)
        for (int b = 1; b < 256; ++b)
            for (int j = 0; j < 8; ++j)
                if (b >> j & 1 && 8 * i + size_t(j) < keys_.size()) cellsOfKeyByte_[i][size_t(b)] |= bitOfKey_[8 * i + size_t(j)];
}

// Islands of Key floor: cells of Key kind joined side to side. A flood never leaves its island.
void LevelModel::FindIslands() {
    islandOfKey_.assign(keys_.size(), 0);
    std::vector<bool> seen(kinds_.size(), false);
    std::vector<std::pair<int, int>> stack;
    for (const KeySpot& spot : keys_) {
        if (seen[Index(spot.x, spot.z)]) continue;
        uint64_t island = 0;
        seen[Index(spot.x, spot.z)] = true;
        stack.assign(1, {spot.x, spot.z});
        while (!stack.empty()) {
            const auto [x, z] = stack.back();
            stack.pop_back();
            if (const int key = keyOfCell_[Index(x, z)]; key >= 0) island |= 1ull << key;
            for (int d = 0; d < 4; ++d) {
                const int nx = x + Dx[d], nz = z + Dz[d];
                if (Kind(nx, nz) != CellKind::Key || seen[Index(nx, nz)]) continue;
                seen[Index(nx, nz)] = true;
                stack.push_back({nx, nz});
            }
        }
        islands_.push_back(island);
        for (uint64_t set = island; set; set &= set - 1) islandOfKey_[std::countr_zero(set)] = island;
    }
}

LevelModel::CellKind LevelModel::Kind(int x, int z) const {
    if (x < 0 || x >= level_.columns || z < 0 || z >= level_.rows) return CellKind::Missing;
    return kinds_[Index(x, z)];
}

bool LevelModel::HoldsKey(const LevelState& state, int x, int z) const {
    if (Kind(x, z) == CellKind::Missing) return false;
    const int key = keyOfCell_[Index(x, z)];
    return key >= 0 && (state.onBoard >> key & 1);
}

int LevelModel::KeyAt(int x, int z) const {
    if (Kind(x, z) == CellKind::Missing) return -1;
    return keyOfCell_[Index(x, z)];
}

// The start-up test of the board rules, on the level's cells as they start.
bool LevelModel::StartsFree(int key) const {
    struct StartBoard {
        const LevelModel& model;
        int Columns() const { return model.level_.columns; }
        int Rows() const { return model.level_.rows; }
        std::optional<BoardCell> Cell(int x, int z) const {
            GridStates state = GridStates::None;
            switch (model.Kind(x, z)) {
                case CellKind::Missing: return std::nullopt;
                case CellKind::None: state = GridStates::None; break;
                case CellKind::Key: state = GridStates::Key; break;
                case CellKind::Clear: state = GridStates::Clear; break;
                case CellKind::Empty: state = GridStates::Empty; break;
            }
            return BoardCell{state, model.keyOfCell_[model.Index(x, z)] >= 0};
        }
    };
    return BoardRules::StartsFree(StartBoard{*this}, keys_[key].x, keys_[key].z);
}

LevelState LevelModel::Start() const {
    LevelState state;
    state.onBoard = keys_.size() == 64 ? ~0ull : (1ull << keys_.size()) - 1;
    for (int k = 0; k < int(keys_.size()); ++k)
        if (StartsFree(k)) state.active |= 1ull << k;
    if (TappableKeys(state).empty()) state.outcome = LevelOutcome::NoMoves;
    return state;
}

bool LevelModel::CanTap(const LevelState& state, int key) const {
    return state.outcome == LevelOutcome::Playing && key >= 0 && key < int(keys_.size()) &&
           (state.onBoard & state.active) >> key & 1 && state.RowSize() < level_.mergeSlots;
}

uint64_t LevelModel::TappableSet(const LevelState& state) const {
    if (state.outcome != LevelOutcome::Playing || state.RowSize() >= level_.mergeSlots) return 0;
    return state.onBoard & state.active;
}

std::vector<int> LevelModel::TappableKeys(const LevelState& state) const {
    std::vector<int> keys;
    for (uint64_t set = TappableSet(state); set; set &= set - 1) keys.push_back(std::countr_zero(set));
    return keys;
}

LevelState LevelModel::Canonical(const LevelState& state) const {
    const uint64_t passive = state.onBoard & ~state.active;
    uint64_t settled = 0;
    for (uint64_t island : islands_)
        if (!(island & passive)) settled |= island;
    if (!settled) return state;
    // Every key of a settled island is active, on the board or tapped, so only `onBoard` changes.
    LevelState canonical = state;
    canonical.onBoard = state.onBoard & ~settled;
    for (int v = 0; v <= MaxKeyValue; ++v) {
        uint64_t candidates = settled & keysOfValue_[v];
        for (int left = std::popcount(state.onBoard & candidates); left > 0; --left) {
            canonical.onBoard |= candidates & (~candidates + 1);
            candidates &= candidates - 1;
        }
    }
    return canonical;
}

bool LevelModel::MayStillWin(const LevelState& state) const {
    if (state.outcome != LevelOutcome::Playing) return state.outcome == LevelOutcome::Won;
    std::array<int, MaxKeyValue + 1> onBoard{}, open{};
    for (uint64_t set = state.onBoard; set; set &= set - 1) ++onBoard[keys_[std::countr_zero(set)].value];
    for (int g = 0; g < GoalCount(); ++g)
        if (!(state.goalsClaimed >> g & 1)) ++open[level_.goals[g]];

    // From the lowest value up: each open goal takes a key of its value, the rest may merge on
    // in threes. Whatever the order of taps, no more keys of a value than this ever exist.
    int stuckInRow = 0;   // row keys that no third key of their value can ever join
    bool needsMerge = false;  // an open goal whose key must still be made by a merge
    int carried = 0;
    for (int v = 0; v <= MaxKeyValue; ++v) {
        const int ever = onBoard[v] + state.RowCount(v) + carried;
        if (ever < open[v]) return false;
        if (open[v] > onBoard[v]) needsMerge = true;
        if (!RowRules::Merges(v, ever)) stuckInRow += state.RowCount(v);
        carried = RowRules::CanMerge(v) ? (ever - open[v]) / RowRules::MergeSize : 0;
    }
    // A merge needs two keys of the value below settled in the row, beside the stuck ones.
    return !needsMerge || stuckInRow + 2 < level_.mergeSlots;
}

// The keys the flood from the tapped cell activates: every key on a cell next to the tapped cell
// or next to free Key floor connected to it. The tapped key still stands on its cell. This is
// the board's flood (BoardRules::FloodMeets: a key's cell wakes it, bare Key floor lets the
// flood by) on the floor linked once at the start, a whole front of cells at a time.
uint64_t LevelModel::Flood(const LevelState& state, int key) const {
    if (!packed_) return FloodCells(state, key);
    // Keys stand only on Key floor: their cells block the flood, and those it touches wake up.
    CellBits occupied = 0;
    for (size_t i = 0; i < cellsOfKeyByte_.size(); ++i) occupied |= cellsOfKeyByte_[i][(state.onBoard >> (8 * i)) & 0xFF];
    const CellBits open = (floorBits_ & ~occupied) | bitOfKey_[key];
    const int s = stride_;
    auto grown = [s](CellBits cells) { return cells | cells << 1 | cells >> 1 | cells << s | cells >> s; };
    CellBits flooded = bitOfKey_[key];
    for (CellBits next = grown(flooded) & open; next != flooded; next = grown(flooded) & open) flooded = next;
    uint64_t activated = 1ull << key;
    const CellBits touched = grown(flooded) & occupied;
    for (int half = 0; half < 2; ++half)
        for (uint64_t set = uint64_t(touched >> (64 * half)); set; set &= set - 1)
            activated |= 1ull << keyOfBit_[size_t(64 * half + std::countr_zero(set))];
    return activated;
}

// The flood cell by cell, for a floor too large for one set of bits.
uint64_t LevelModel::FloodCells(const LevelState& state, int key) const {
    uint64_t activated = 1ull << key;
    std::array<uint64_t, (BoardCells + 63) / 64> entered{};
    std::array<int16_t, BoardCells> stack;
    int top = 0;
    const int start = floorOfKey_[key];
    entered[start / 64] |= 1ull << (start % 64);
    stack[top++] = int16_t(start);
    while (top > 0) {
        const FloorCell& cell = floor_[stack[--top]];
        for (int d = 0; d < cell.neighbourCount; ++d) {
            const int n = cell.neighbours[d];
            if (entered[n / 64] >> (n % 64) & 1) continue;
            entered[n / 64] |= 1ull << (n % 64);
            const int other = floor_[n].key;
            if (other >= 0 && (state.onBoard >> other & 1))
                activated |= 1ull << other;
            else
                stack[top++] = int16_t(n);
        }
    }
    return activated;
}

// Length of the route the key walks to the front row: the nearest free front-row cell by column
// distance that it can reach (smaller column first on a tie), by a shortest walk over free Key
// floor. A key in the front row walks its own cell; a key with no route walks nothing.
int LevelModel::WalkCells(const LevelState& state, int key) const {
    const KeySpot& from = keys_[key];
    if (from.z == FrontRow) return 1;
    std::array<int16_t, BoardCells> distance;
    distance.fill(-1);
    std::array<std::pair<int, int>, BoardCells> queue;
    int tail = 0;
    queue[tail++] = {from.x, from.z};
    distance[Index(from.x, from.z)] = 0;
    for (int head = 0; head < tail; ++head) {
        const auto [x, z] = queue[head];
        for (int d = 0; d < 4; ++d) {
            const int nx = x + Dx[d], nz = z + Dz[d];
            if (nz > FrontRow || Kind(nx, nz) != CellKind::Key || HoldsKey(state, nx, nz) || distance[Index(nx, nz)] >= 0)
                continue;
            distance[Index(nx, nz)] = int16_t(distance[Index(x, z)] + 1);
            queue[tail++] = {nx, nz};
        }
    }
    int best = 0;
    int bestColumnDistance = level_.columns + 1;
    for (int x = 0; x < level_.columns; ++x) {
        const int d = distance[Index(x, FrontRow)];
        if (d > 0 && std::abs(x - from.x) < bestColumnDistance) {
            bestColumnDistance = std::abs(x - from.x);
            best = d;
        }
    }
    return best;
}

int LevelModel::ClaimGoal(uint8_t claimed, int value) const {
    std::array<RowRules::Lock, MaxGoals> locks{};
    for (int g = 0; g < GoalCount(); ++g) locks[size_t(g)] = {level_.goals[size_t(g)], !(claimed >> g & 1)};
    return RowRules::LockFor(std::span(locks.data(), size_t(GoalCount())), value);
}

LevelState LevelModel::After(const LevelState& before, int key, LevelMove* move) const {
    assert(CanTap(before, key));
    LevelMove made;
    made.key = key;
    if (move) made.walkCells = WalkCells(before, key);

    LevelState state = before;
    // Only keys of the tapped key's island can be activated: no flood when none is passive.
    if (islandOfKey_[key] & before.onBoard & ~before.active) state.active |= Flood(before, key);
    state.active |= 1ull << key;
    state.onBoard &= ~(1ull << key);

    int value = keys_[key].value;
    if (const int goal = ClaimGoal(state.goalsClaimed, value); goal >= 0) {
        state.goalsClaimed |= uint8_t(1u << goal);
        made.toGoal = true;
    } else {
        state.row += 1ull << (4 * value);
        while (RowRules::Merges(value, state.RowCount(value))) {
            state.row -= uint64_t(RowRules::MergeSize) << (4 * value);
            value = RowRules::MergedValue(value);
            ++made.merges;
            if (const int next = ClaimGoal(state.goalsClaimed, value); next >= 0) {
                state.goalsClaimed |= uint8_t(1u << next);
                made.mergeToGoal = true;
                break;
            }
            state.row += 1ull << (4 * value);
        }
    }

    // A settled row has merged all it could.
    if (state.goalsClaimed == allGoals_)
        state.outcome = LevelOutcome::Won;
    else if (RowRules::Stuck(level_.mergeSlots, state.RowSize(), false))
        state.outcome = LevelOutcome::StuckRow;
    else if (!(state.onBoard & state.active))
        state.outcome = LevelOutcome::NoMoves;
    if (move) *move = made;
    return state;
}

double LevelModel::SettleSeconds(const LevelMove& move) {
    if (move.toGoal) return 0.0;
    using namespace MoveTimings;
    double t = move.walkCells > 0 ? LiftTime + StepTime * move.walkCells + JumpTime : JumpTime;
    t += move.merges * (MergeToGoalCheck + FrameSeconds);
    if (move.mergeToGoal) t += GoalQueueDelay;  // the goal flight frees the slot, then the row pass
    return t;
}

}  // namespace Strongbox
