#pragma once
// Runs one lifecycle step of a component and keeps a failure local: an exception is logged with
// the object's name and the step, and the frame goes on.
#include <exception>

#include "Engine/Log/Log.h"
#include "Engine/Scene/Component.h"

namespace Engine::Detail {

template <class F>
void Guard(const Component& c, const char* step, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error("'{}' failed in {}: {}", c.Name(), step, e.what());
    } catch (...) {
        Log::Error("'{}' failed in {}", c.Name(), step);
    }
}

}  // namespace Engine::Detail
