#include "Engine/Scene/Object.h"

#include <vector>

namespace Engine {

namespace {

struct Slot {
    const Object* object = nullptr;
    uint32_t generation = 1;
};

// Slot 0 stays unused, so a zero slot always means "no object".
std::vector<Slot>& Slots() {
    static std::vector<Slot> slots(1);
    return slots;
}
std::vector<uint32_t>& FreeSlots() {
    static std::vector<uint32_t> free;
    return free;
}

}  // namespace

Object::Object() {
    auto& slots = Slots();
    auto& free = FreeSlots();
    if (!free.empty()) {
        slot_ = free.back();
        free.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[slot_].object = this;
    generation_ = slots[slot_].generation;
}

Object::~Object() {
    auto& slots = Slots();
    slots[slot_].object = nullptr;
    ++slots[slot_].generation;  // every handle to this object now reads as empty
    FreeSlots().push_back(slot_);
}

bool Object::IsAlive(uint32_t slot, uint32_t generation) {
    const auto& slots = Slots();
    return slot != 0 && slot < slots.size() && slots[slot].object && slots[slot].generation == generation;
}

}  // namespace Engine
