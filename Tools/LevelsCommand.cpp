#include "Tools/LevelsCommand.h"

#include <cstdio>

namespace Strongbox {

int RunLevelsCommand(const std::vector<std::string>&) {
    std::fprintf(stderr, "levels: not built yet\n");
    return 2;
}

}  // namespace Strongbox
