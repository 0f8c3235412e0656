#include "Scenes/Simulate.h"

#include <cstdio>

namespace Strongbox {

int RunSimulate(const std::vector<std::string>&) {
    std::fprintf(stderr, "simulate: not built yet\n");
    return 2;
}

}  // namespace Strongbox
