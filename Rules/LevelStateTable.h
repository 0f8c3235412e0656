#pragma once
// Settled states of one level, each with a flag (for the solver: whether it can still be won),
// in one flat open-addressing table: a search meets millions of states and looks each up often.
//
//   LevelStateTable table;
//   table.Insert(state, true);
//   if (std::optional<bool> win = table.Find(state)) use(*win);
#include <cstdint>
#include <optional>
#include <vector>

#include "Rules/LevelModel.h"

namespace Strongbox {

class LevelStateTable {
public:
    std::optional<bool> Find(const LevelState& state) const {
        if (slots_.empty()) return std::nullopt;
        const Slot key = Pack(state);
        for (size_t i = Home(key);; i = (i + 1) & Mask()) {
            const Slot& slot = slots_[i];
            if (!(slot.rest & UsedBit)) return std::nullopt;
            if (slot.onBoard == key.onBoard && slot.active == key.active && (slot.rest & StateBits) == key.rest)
                return (slot.rest & FlagBit) != 0;
        }
    }

    // Adds the state, or sets the flag of the one already there. True when the state is new.
    bool Insert(const LevelState& state, bool flag) {
        if ((size_ + 1) * MaxLoadDen > slots_.size() * MaxLoadNum) Grow();
        Slot key = Pack(state);
        key.rest |= UsedBit | (flag ? FlagBit : 0);
        return Place(key);
    }

    size_t Size() const { return size_; }

private:
    // `rest` holds the row (44 bits), the claimed goals (bits 48..51), the flag and a used mark.
    struct Slot {
        uint64_t onBoard = 0;
        uint64_t active = 0;
        uint64_t rest = 0;
    };
    static constexpr uint64_t StateBits = (1ull << 56) - 1;
    static constexpr uint64_t FlagBit = 1ull << 62;
    static constexpr uint64_t UsedBit = 1ull << 63;
    static constexpr size_t FirstSize = 1 << 12;
    static constexpr size_t MaxLoadNum = 7, MaxLoadDen = 10;

    static Slot Pack(const LevelState& s) { return {s.onBoard, s.active, s.row | uint64_t(s.goalsClaimed) << 48}; }
    size_t Mask() const { return slots_.size() - 1; }
    size_t Home(const Slot& s) const {
        uint64_t h = s.onBoard * 0x9E3779B97F4A7C15ull;
        h = (h ^ (h >> 29) ^ s.active) * 0xBF58476D1CE4E5B9ull;
        h = (h ^ (h >> 32) ^ s.rest) * 0x94D049BB133111EBull;
        return size_t(h ^ (h >> 31)) & Mask();
    }

    bool Place(const Slot& key) {
        for (size_t i = Home(key);; i = (i + 1) & Mask()) {
            Slot& slot = slots_[i];
            if (!(slot.rest & UsedBit)) {
                slot = key;
                ++size_;
                return true;
            }
            if (slot.onBoard == key.onBoard && slot.active == key.active && (slot.rest & StateBits) == (key.rest & StateBits)) {
                slot.rest = key.rest;
                return false;
            }
        }
    }

    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? FirstSize : old.size() * 2, Slot{});
        size_ = 0;
        for (const Slot& slot : old)
            if (slot.rest & UsedBit) Place(slot);
    }

    std::vector<Slot> slots_;
    size_t size_ = 0;
};

}  // namespace Strongbox
