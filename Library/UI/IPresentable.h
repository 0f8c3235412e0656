#pragma once
// Data that a view shows; raises OnUpdatedEvent when it changes. A view holds its AliveToken to
// know whether the object is still there before it unbinds from it.
//
//   struct Wallet : Core::UI::IPresentable { int coins = 0; };
//   wallet.coins += 5;
//   wallet.OnUpdatedEvent.Invoke();   // every bound view redraws
#include <memory>

#include "Engine/Scene/Event.h"

namespace Core::UI {

class IPresentable {
public:
    IPresentable() = default;
    // A copy is an object of its own: its views and its lifetime are not the original's.
    IPresentable(const IPresentable&) {}
    IPresentable& operator=(const IPresentable&) { return *this; }
    virtual ~IPresentable() { *alive_ = false; }

    Engine::Event<> OnUpdatedEvent;
    std::shared_ptr<const bool> AliveToken() const { return alive_; }

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Core::UI
