/*
 * Keeps the table by which a weak handle learns whether its object still exists. Construction
 * takes a slot, a freed one if there is one, and copies the slot's generation into the object.
 * Destruction moves the generation on before the slot is offered again, so a handle's old pair no
 * longer matches in IsAlive.
 */
#include "Engine/Scene/Object.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace Engine {

namespace {

struct Slot {
    const Object* object = nullptr;
    uint32_t generation = 1;
#ifndef NDEBUG
    // Who lives here, and who lived here last, for the dead-handle message.
    std::string name;
    std::string lastName;
    uint32_t lastGeneration = 0;
#endif
};

// Slot 0 stays unused, so a zero slot always means "no object".
std::vector<Slot>& Slots() {
    // Built on first use, so objects made during static initialisation find it ready. It starts
    // with one entry, which makes 1 the first slot handed out.
    static std::vector<Slot> slots(1);
    return slots;
}
std::vector<uint32_t>& FreeSlots() {
    static std::vector<uint32_t> free;
    return free;
}

// The demangled text is malloc'ed and must be freed here; if demangling fails, the raw name
// serves.
std::string TypeName(const std::type_info& type) {
    int status = 0;
    char* raw = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && raw ? raw : type.name();
    std::free(raw);
    return name;
}

}  // namespace

Object::Object() {
    auto& slots = Slots();
    auto& free = FreeSlots();
    if (!free.empty()) {
        // The slot freed last is reused first. If slot 5 was freed at generation 1, its next
        // object gets generation 2, and an old handle (5, 1) stays dead.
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
    auto& here = Slots()[slot_];
    here.object = nullptr;
#ifndef NDEBUG
    here.lastName = std::move(here.name);
    here.name.clear();
    here.lastGeneration = here.generation;
#endif
    ++here.generation;  // every handle to this object now reads as empty
    FreeSlots().push_back(slot_);
}

bool Object::IsAlive(uint32_t slot, uint32_t generation) {
    const auto& slots = Slots();
    return slot != 0 && slot < slots.size() && slots[slot].object && slots[slot].generation == generation;
}

void Object::SetHandleName(std::string_view name) {
#ifndef NDEBUG
    Slots()[slot_].name.assign(name);
#else
    (void)name;
#endif
}

void Object::FailDeadHandle(uint32_t slot, uint32_t generation, const std::type_info& type) {
    const std::string typeName = TypeName(type);
    if (slot == 0) {
        std::fprintf(stderr, "Strongbox: used an empty handle (%s)\n", typeName.c_str());
        std::abort();
    }
    std::string who = "an object whose slot has been reused since";
#ifndef NDEBUG
    const auto& slots = Slots();
    // Only the latest dead occupant is remembered: once generations 1 and 2 have both died, a
    // handle with generation 1 gets the general wording.
    if (slot < slots.size() && slots[slot].lastGeneration == generation) who = "'" + slots[slot].lastName + "'";
#endif
    std::fprintf(stderr, "Strongbox: used a dead handle to %s (%s)\n", who.c_str(), typeName.c_str());
    std::abort();
}

}  // namespace Engine
