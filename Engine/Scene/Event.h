#pragma once
// A small event: listeners added and removed by id, called in the order they were added.
//
//   Event<bool> onValueChanged;
//   auto id = onValueChanged.AddListener([](bool on) { ... });
//   onValueChanged.Invoke(true);
//   onValueChanged.RemoveListener(id);
//
// Listeners added during Invoke are not called by that Invoke; removed ones are not called
// after their removal.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace Engine {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = uint64_t;

    ListenerId AddListener(Listener listener) {
        listeners_.push_back({++lastId_, std::move(listener)});
        return lastId_;
    }
    void RemoveListener(ListenerId id) {
        for (auto& l : listeners_)
            if (l.id == id) l.fn = nullptr;
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& l : listeners_) l.fn = nullptr;
        Compact();
    }
    bool HasListeners() const {
        return std::any_of(listeners_.begin(), listeners_.end(), [](auto& l) { return l.fn != nullptr; });
    }
    size_t ListenerCount() const {
        return std::count_if(listeners_.begin(), listeners_.end(), [](auto& l) { return l.fn != nullptr; });
    }
    void Invoke(Args... args) {
        ++invoking_;
        const size_t count = listeners_.size();
        for (size_t i = 0; i < count; ++i) {
            Listener fn = listeners_[i].fn;  // a copy: the listener may remove itself
            if (fn) fn(args...);
        }
        --invoking_;
        Compact();
    }

private:
    struct Entry {
        ListenerId id;
        Listener fn;
    };
    void Compact() {
        if (invoking_ > 0) return;
        listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [](auto& l) { return l.fn == nullptr; }),
                         listeners_.end());
    }
    std::vector<Entry> listeners_;
    ListenerId lastId_ = 0;
    int invoking_ = 0;
};

}  // namespace Engine
