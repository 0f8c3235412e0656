#pragma once
#include "Engine/Scene/Event.h"

namespace Core::UI {

// Data that a view shows; raises OnUpdatedEvent when it changes.
class IPresentable {
public:
    virtual ~IPresentable() = default;
    Engine::Event<> OnUpdatedEvent;
};

}  // namespace Core::UI
