#include "Engine/Routine/Routine.h"

namespace Engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

// A routine that was made but never started frees its frame here.
Routine::~Routine() {
    if (handle_) handle_.destroy();
}

}  // namespace Engine
