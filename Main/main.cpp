/*
 * Drops the program's name from argv and returns what RunCommandLine answers as the exit code.
 */
#include <string>
#include <vector>

#include "Main/Commands.h"

#ifdef STRONGBOX_WITH_PLATFORM
#include "Engine/Platform/WindowRunner.h"
#endif

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
#ifdef STRONGBOX_WITH_PLATFORM
    return Strongbox::RunCommandLine(args, Engine::Platform::RunWindow);
#else
    // With an empty runner, a game run needs --headless.
    return Strongbox::RunCommandLine(args, nullptr);
#endif
}
