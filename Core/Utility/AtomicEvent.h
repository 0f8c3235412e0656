#pragma once
// An event whose subscribe and unsubscribe are safe from any thread: the listener list is
// copied, changed and swapped in with a compare-and-exchange, retried until no other change
// came in between. Raising reads one snapshot, so a listener added meanwhile waits for the next.
//
//   Core::Utility::AtomicEvent<int> onChanged;
//   auto id = onChanged.Subscribe([](int v) { ... });
//   onChanged.Raise(3);
//   onChanged.Unsubscribe(id);
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Engine/StandIn/AtomicSharedPtr.h"

namespace Core::Utility {

template <class... Args>
class AtomicEvent {
public:
    using Listener = std::function<void(Args...)>;
    using Id = uint64_t;

    Id Subscribe(Listener listener) {
        const Id id = nextId_.fetch_add(1) + 1;
        Update([&](List& list) { list.push_back({id, listener}); });
        return id;
    }
    void Unsubscribe(Id id) {
        Update([&](List& list) { std::erase_if(list, [id](const Entry& e) { return e.id == id; }); });
    }
    void Clear() {
        Update([](List& list) { list.clear(); });
    }
    bool HasListeners() const {
        auto snapshot = list_.load();
        return snapshot && !snapshot->empty();
    }
    void Raise(Args... args) const {
        auto snapshot = list_.load();
        if (!snapshot) return;
        for (const Entry& e : *snapshot) e.fn(args...);
    }

private:
    struct Entry {
        Id id;
        Listener fn;
    };
    using List = std::vector<Entry>;

    template <class Change>
    void Update(Change change) {
        std::shared_ptr<const List> current = list_.load();
        while (true) {
            auto next = current ? std::make_shared<List>(*current) : std::make_shared<List>();
            change(*next);
            if (list_.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next)))) return;
        }
    }

    StandIn::AtomicSharedPtr<const List> list_;
    std::atomic<Id> nextId_{0};
};

}  // namespace Core::Utility
