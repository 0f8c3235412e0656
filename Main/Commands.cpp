#include "Main/Commands.h"

#include <cstdio>

namespace Strongbox {

int RunCommandLine(const std::vector<std::string>& args, const WindowRunner& window) {
    Options options;
    if (window) return window(options);
    std::fprintf(stderr, "strongbox: no window in this build\n");
    return 2;
}

}  // namespace Strongbox
