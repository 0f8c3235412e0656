#pragma once
// The game's rules on plain level data, for a player who lets every move settle: each tap comes
// after the previous key's walk, landing, merges and goal flights are over. Its verdicts are the
// board's (BoardRules.h) and the row's (RowRules.h), the ones the game's components ask; its
// settle times come from the game's move table (MoveTimings.h).
//
//   LevelModel model(level);
//   LevelState state = model.Start();
//   for (int key : model.TappableKeys(state)) { LevelState next = model.After(state, key); ... }
//
// Keys are numbered by row, then column (the order the level file lists them). What one tap does:
//   - the flood from the tapped cell activates every key bordering the free Key floor connected
//     to it (the tapped cell counts as floor; None, Clear and Empty cells stop it; rows above
//     the front row are never looked at);
//   - the key goes to the first open goal of its value, if any; otherwise into the merge row,
//     where three equal keys merge into one of the next value, which is offered to the goals in
//     turn; keys of the palette's last value do not merge;
//   - all goals claimed: won. Every slot holding a key: lost (a settled full row cannot merge,
//     and the game takes no tap while the row is full). No tappable key left: lost too.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "Rules/LevelBoard.h"

namespace Strongbox {

enum class LevelOutcome : uint8_t { Playing, Won, StuckRow, NoMoves };

constexpr bool IsLoss(LevelOutcome outcome) {
    return outcome == LevelOutcome::StuckRow || outcome == LevelOutcome::NoMoves;
}

// A settled moment of play. The merge row is kept as a count per value (4 bits each): the row is
// always packed in ascending value order, so the counts say everything about it.
struct LevelState {
    uint64_t onBoard = 0;    // keys still standing on the board
    uint64_t active = 0;     // keys that may be tapped (free at the start or activated since)
    uint64_t row = 0;        // merge row: bits 4v..4v+3 hold the number of keys of value v
    uint8_t goalsClaimed = 0;  // bit i: goal i has taken its key
    LevelOutcome outcome = LevelOutcome::Playing;

    int RowCount(int value) const { return int((row >> (4 * value)) & 0xF); }
    int RowSize() const;
    bool operator==(const LevelState& other) const {
        return onBoard == other.onBoard && active == other.active && row == other.row && goalsClaimed == other.goalsClaimed;
    }
};

struct LevelStateHash {
    size_t operator()(const LevelState& s) const;
};

// What one tap did, for the timing of a move and for tests.
struct LevelMove {
    int key = -1;
    bool toGoal = false;       // the tapped key itself flew to a goal
    int merges = 0;            // merges the tap set off, in a chain
    bool mergeToGoal = false;  // the last merge's key flew to a goal
    int walkCells = 0;         // cells of the walk to the front row (0: no route, jumps straight in)
};

class LevelModel {
public:
    explicit LevelModel(const LevelBoard& level);

    struct KeySpot {
        int x = 0;
        int z = 0;
        int value = 0;
    };

    LevelState Start() const;
    bool CanTap(const LevelState& state, int key) const;
    std::vector<int> TappableKeys(const LevelState& state) const;
    uint64_t TappableSet(const LevelState& state) const;  // the same keys as a bit set
    // The settled state after tapping `key`; `move` (optional) says what the tap did.
    LevelState After(const LevelState& state, int key, LevelMove* move = nullptr) const;

    // The representative of the states that play exactly like this one. Keys are walled into
    // islands of Key floor (None, Clear and Empty cells and missing cells part them), and a tap
    // only ever activates keys on its own island. Once an island holds no passive key, where its
    // keys stand no longer matters, only their values: its keys of one value are interchangeable
    // with those of every other such island, so the representative keeps the lowest-numbered ones.
    LevelState Canonical(const LevelState& state) const;
    // False when no order of taps can win from here any more: the goals cannot be fed even with
    // every key left, or the keys that can never leave the row leave no room for the merge an
    // open goal still needs. True proves nothing.
    bool MayStillWin(const LevelState& state) const;

    int KeyAt(int x, int z) const;  // -1 when no key of the level starts there
    const std::vector<KeySpot>& Keys() const { return keys_; }
    const LevelBoard& Level() const { return level_; }
    int GoalCount() const { return int(level_.goals.size()); }

    // Seconds from a tap until its move has settled in the game (walk, landing, merges, the
    // goal hand-off), by the game's timings; the winning move needs its finish on top.
    static double SettleSeconds(const LevelMove& move);

private:
    enum class CellKind : uint8_t { Missing, None, Key, Clear, Empty };

    CellKind Kind(int x, int z) const;
    int Index(int x, int z) const { return z * level_.columns + x; }
    bool HoldsKey(const LevelState& state, int x, int z) const;
    bool StartsFree(int key) const;
    void LinkFloor();
    void PackFloor();
    void FindIslands();
    uint64_t Flood(const LevelState& state, int key) const;
    uint64_t FloodCells(const LevelState& state, int key) const;
    int WalkCells(const LevelState& state, int key) const;
    int ClaimGoal(uint8_t claimed, int value) const;

    LevelBoard level_;
    std::vector<KeySpot> keys_;
    std::vector<CellKind> kinds_;   // columns x rows
    std::vector<int> keyOfCell_;    // columns x rows, -1 without a key
    struct FloorCell {
        int key = -1;  // the key standing there at the start
        std::array<int16_t, 4> neighbours{};
        int neighbourCount = 0;
    };
    std::vector<FloorCell> floor_;  // the Key floor cells
    // The same floor as one set of bits over its bounding box, a row after another with a spare
    // bit between rows so that a shift sideways never wraps into the next row: the flood then
    // grows a whole front at once. Boards whose box needs more than 128 bits flood cell by cell.
    __extension__ typedef unsigned __int128 CellBits;
    bool packed_ = false;
    int stride_ = 0;
    CellBits floorBits_ = 0;
    std::vector<CellBits> bitOfKey_;
    std::vector<std::array<CellBits, 256>> cellsOfKeyByte_;  // [i][b]: the cells of keys 8i.. in byte b
    std::array<int8_t, 128> keyOfBit_{};
    std::vector<int> floorOfKey_;
    std::vector<uint64_t> islands_;
    std::vector<uint64_t> islandOfKey_;  // the keys of each island of Key floor
    std::array<uint64_t, MaxKeyValue + 1> keysOfValue_{};
    std::array<int, MaxKeyValue + 1> goalsOfValue_{};
    uint8_t allGoals_ = 0;
};

}  // namespace Strongbox
