#pragma once
// The merge row's and the locks' rules on plain values: which lock takes a key, when three keys
// merge and into what, where a key stands in the packed row, when the row is stuck and when the
// level is won. The game's merge row asks them on its slots and keys, the level model on its
// counts.
//
//   if (int lock = RowRules::LockFor(openLocks, key.value); lock >= 0) fly(key, lock);
//   if (RowRules::Merges(value, keysOfValue)) merge(three, RowRules::MergedValue(value));
//   if (RowRules::Stuck(slotsInUse, slotsHeld, anyGroupMerges)) lose();
#include <span>

namespace RowRules {

constexpr int MergeSize = 3;       // three keys of one value merge
constexpr int LastValue = 10;      // the palette's last value: its keys have nothing to become

// A merge of three keys of `value` yields one key of the next value.
constexpr int MergedValue(int value) { return value + 1; }
// Whether three keys of this value have a next value to become, on a palette whose last value
// is `lastValue`.
constexpr bool CanMerge(int value, int lastValue = LastValue) { return value < lastValue; }
// A group of `count` keys of one value merges (its first three) when it may merge at all.
constexpr bool Merges(int value, int count, int lastValue = LastValue) {
    return count >= MergeSize && CanMerge(value, lastValue);
}

// Where a key stands in the row: a tapped key takes the first free slot, and every row pass
// packs the row from its start in ascending value, keys of one value in the order they stood.
constexpr bool PackedBefore(int value, int otherValue) { return value < otherValue; }

// One lock as the rules see it: the value it asks for, and whether it still waits for a key
// (neither claimed by a key on its way nor switched off).
struct Lock {
    int value = 0;
    bool open = false;
};

// The lock that takes a key of `value`: the first open one asking for it, in goal order; -1
// when none does (the key goes into the merge row).
inline int LockFor(std::span<const Lock> locks, int value) {
    for (size_t i = 0; i < locks.size(); ++i)
        if (locks[i].open && locks[i].value == value) return int(i);
    return -1;
}

// The level is won once no lock in play waits for a key any more.
inline bool AllClaimed(std::span<const Lock> locks) {
    for (const Lock& lock : locks)
        if (lock.open) return false;
    return true;
}

// The row is stuck when every slot in use holds a key that stays and no group of them can
// merge: nothing can ever leave it, and the board takes no tap while it is full.
constexpr bool Stuck(int slotsInUse, int keysStaying, bool anyGroupMerges) {
    return keysStaying >= slotsInUse && !anyGroupMerges;
}

}  // namespace RowRules
