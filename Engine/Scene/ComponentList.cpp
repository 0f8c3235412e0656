/*
 * Removal only blanks a slot, so positions held by a running walk stay good until Compact shifts
 * the survivors down in order and rewrites the index each one stores.
 */
#include "Engine/Scene/ComponentList.h"

#include <cassert>

#include "Engine/Scene/Component.h"

namespace Engine {

void ComponentList::Add(Component* c) {
    assert(c->listIndex_[which_] == NotListed && "a component is in each list once");
    c->listIndex_[which_] = static_cast<uint32_t>(items_.size());
    items_.push_back(c);
}

void ComponentList::Remove(Component* c) {
    uint32_t& index = c->listIndex_[which_];
    if (index == NotListed) return;
    assert(index < items_.size() && items_[index] == c);
    items_[index] = nullptr;
    index = NotListed;
    holes_ = true;
}

void ComponentList::Compact() {
    if (!holes_) return;
    holes_ = false;
    size_t kept = 0;
    for (Component* c : items_) {
        if (!c) continue;
        c->listIndex_[which_] = static_cast<uint32_t>(kept);
        // With [A, null, B], B moves from slot 2 to slot 1; kept never passes the read position,
        // so no unread entry is overwritten.
        items_[kept++] = c;
    }
    items_.resize(kept);
}

}  // namespace Engine
