#include "Engine/Platform/WindowRunner.h"

#include <cstdio>

namespace Engine::Platform {

// Filled in by the platform module.
int RunWindow(Engine::App&, const Strongbox::Options&) {
    std::fprintf(stderr, "strongbox: window not built yet\n");
    return 2;
}

}  // namespace Engine::Platform
