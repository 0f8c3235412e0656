#pragma once
// The App's lists of components, each in the order the components were added: every component,
// and one list per frame phase of the components that take part in it (see FrameSteps.h).
//
//   ComponentList updates(ComponentList::Update);
//   updates.Add(c);                                   // at the back
//   for (size_t i = 0, n = updates.Size(); i < n; ++i)
//       if (Component* c = updates[i]) ...            // removed entries read as nullptr
//   updates.Remove(c);                                // O(1): leaves a hole
//   updates.Compact();                                // between phases: the holes go
//
// A component remembers its index in each list it is in, so removing it costs nothing however
// long the list is, and walks by index stay valid while components come and go.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

class Component;

class ComponentList {
public:
    enum Which : uint8_t { All, Start, Update, LateUpdate, Count };
    static constexpr uint32_t NotListed = UINT32_MAX;

    explicit ComponentList(Which which) : which_(which) {}
    ComponentList(const ComponentList&) = delete;
    ComponentList& operator=(const ComponentList&) = delete;

    size_t Size() const { return items_.size(); }
    Component* operator[](size_t index) const { return items_[index]; }
    const std::vector<Component*>& Items() const { return items_; }

    void Add(Component* c);
    // Leaves a hole (nullptr) in its place; nothing happens for a component not in the list.
    void Remove(Component* c);
    void Compact();

private:
    std::vector<Component*> items_;
    Which which_;
    bool holes_ = false;
};

}  // namespace Engine
