#include <string>
#include <vector>

#include "Main/Commands.h"

#ifdef STRONGBOX_WITH_PLATFORM
#include "Engine/Platform/AssetRoot.h"
#include "Engine/Platform/WindowRunner.h"
#include "Engine/Services/Resources.h"
#endif

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
#ifdef STRONGBOX_WITH_PLATFORM
    // The assets are found from where this binary lives (installed or in a build folder).
    Engine::Resources::SetRootSearch(Engine::Platform::FindAssetRoot);
    return Strongbox::RunCommandLine(args, Engine::Platform::RunWindow);
#else
    return Strongbox::RunCommandLine(args, nullptr);
#endif
}
