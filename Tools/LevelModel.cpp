#include "Tools/LevelModel.h"

#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <cassert>
#include <cstdlib>

namespace Strongbox {

namespace {

// The game's timings (seconds) that decide when a move has settled.
constexpr double LiftSeconds = 0.1;
constexpr double StepSeconds = 0.075;
constexpr double JumpSeconds = 0.5;
constexpr double MergeToGoalCheckSeconds = 1.1;   // 2 x merge time + lift
constexpr double GoalHandOffSeconds = 0.31;       // the goal flight frees the slot, then the row pass
constexpr double FrameSeconds = 1.0 / 60.0;       // a merge routine goes on in the next frame

// Every cell lies in rows 0..16 (LevelDesign::Problems), so per-tap scratch fits on the stack.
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

LevelModel::LevelModel(const LevelDesign& level) : level_(level) {
    assert(level.Problems().empty());
    const size_t size = size_t(level_.columns) * size_t(level_.rows);
    kinds_.assign(size, CellKind::Missing);
    keyOfCell_.assign(size, -1);
    for (const DesignCell& cell : level_.cells) {
        const int i = Index(cell.x, cell.z);
        switch (cell.state) {
            case DesignCellState::None: kinds_[i] = CellKind::None; break;
            case DesignCellState::Key: kinds_[i] = CellKind::Key; break;
            case DesignCellState::Clear: kinds_[i] = CellKind::Clear; break;
            case DesignCellState::Empty: kinds_[i] = CellKind::Empty; break;
        }
        if (cell.key != NoKey) {
            keyOfCell_[i] = int(keys_.size());
            keys_.push_back({cell.x, cell.z, cell.key});
        }
    }
    allGoals_ = uint8_t((1u << level_.goals.size()) - 1);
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

// The start-up test: the farthest existing cell ahead in the key's column decides. It blocks
// when it is Key floor holding a key, or an Empty cell without one.
bool LevelModel::StartsFree(int key) const {
    const KeySpot& spot = keys_[key];
    bool free = true;
    for (int z = spot.z + 1; z < level_.rows; ++z) {
        const CellKind kind = Kind(spot.x, z);
        if (kind == CellKind::Missing) continue;
        const bool holdsKey = keyOfCell_[Index(spot.x, z)] >= 0;
        free = !((holdsKey && kind == CellKind::Key) || (!holdsKey && kind == CellKind::Empty));
    }
    return free;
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

std::vector<int> LevelModel::TappableKeys(const LevelState& state) const {
    std::vector<int> keys;
    if (state.RowSize() >= level_.mergeSlots) return keys;
    for (uint64_t set = state.onBoard & state.active; set; set &= set - 1) keys.push_back(std::countr_zero(set));
    return keys;
}

// The keys the flood from the tapped cell activates: every key on a cell next to the tapped cell
// or next to free Key floor connected to it. The tapped key still stands on its cell.
uint64_t LevelModel::Flood(const LevelState& state, int key) const {
    uint64_t activated = 1ull << key;
    std::bitset<BoardCells> entered;
    std::array<std::pair<int, int>, BoardCells> stack;
    int top = 0;
    stack[top++] = {keys_[key].x, keys_[key].z};
    while (top > 0) {
        const auto [x, z] = stack[--top];
        for (int d = 0; d < 4; ++d) {
            const int nx = x + Dx[d], nz = z + Dz[d];
            if (nx < 0 || nz < 0 || nz > FrontRow || nx >= level_.columns) continue;
            const CellKind kind = Kind(nx, nz);
            if (kind == CellKind::Missing) continue;
            if (HoldsKey(state, nx, nz)) {
                activated |= 1ull << keyOfCell_[Index(nx, nz)];
                continue;
            }
            if (kind != CellKind::Key || entered[Index(nx, nz)]) continue;
            entered[Index(nx, nz)] = true;
            stack[top++] = {nx, nz};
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
    for (int g = 0; g < GoalCount(); ++g)
        if (!(claimed >> g & 1) && level_.goals[g] == value) return g;
    return -1;
}

LevelState LevelModel::After(const LevelState& before, int key, LevelMove* move) const {
    assert(CanTap(before, key));
    LevelMove made;
    made.key = key;
    if (move) made.walkCells = WalkCells(before, key);

    LevelState state = before;
    state.active |= Flood(before, key);
    state.onBoard &= ~(1ull << key);

    int value = keys_[key].value;
    if (const int goal = ClaimGoal(state.goalsClaimed, value); goal >= 0) {
        state.goalsClaimed |= uint8_t(1u << goal);
        made.toGoal = true;
    } else {
        state.row += 1ull << (4 * value);
        while (value < MaxKeyValue && state.RowCount(value) >= 3) {
            state.row -= 3ull << (4 * value);
            ++value;
            ++made.merges;
            if (const int next = ClaimGoal(state.goalsClaimed, value); next >= 0) {
                state.goalsClaimed |= uint8_t(1u << next);
                made.mergeToGoal = true;
                break;
            }
            state.row += 1ull << (4 * value);
        }
    }

    if (state.goalsClaimed == allGoals_)
        state.outcome = LevelOutcome::Won;
    else if (state.RowSize() >= level_.mergeSlots)
        state.outcome = LevelOutcome::StuckRow;
    else if (!(state.onBoard & state.active))
        state.outcome = LevelOutcome::NoMoves;
    if (move) *move = made;
    return state;
}

double LevelModel::SettleSeconds(const LevelMove& move) {
    if (move.toGoal) return 0.0;
    double t = move.walkCells > 0 ? LiftSeconds + StepSeconds * move.walkCells + JumpSeconds : JumpSeconds;
    t += move.merges * (MergeToGoalCheckSeconds + FrameSeconds);
    if (move.mergeToGoal) t += GoalHandOffSeconds;
    return t;
}

}  // namespace Strongbox
