// The game binary: the command line (Main/Commands.h) with the platform's window and asset
// search. Nothing else here: the tests call the same entry point without a window.
#include <string>
#include <vector>

#include "Engine/Platform/AssetRoot.h"
#include "Engine/Platform/WindowRunner.h"
#include "Engine/Services/Resources.h"
#include "Main/Commands.h"
#ifdef __EMSCRIPTEN__
#include "Engine/Platform/Web/WebStart.h"
#endif

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
#ifdef __EMSCRIPTEN__
    // A page has no command line: the save folder and the remote values come from the page.
    args = Engine::Platform::WebArguments();
#endif
    // The assets are found from where this binary lives (installed or in a build folder).
    Engine::Resources::SetRootSearch(Engine::Platform::FindAssetRoot);
    // This process ends with the window: nothing is freed that the system frees anyway.
    return Strongbox::RunCommandLine(args, [](Engine::App& app, const Engine::Platform::WindowSettings& settings) {
        Engine::Platform::WindowSettings run = settings;
        run.exitWhenDone = true;
        return Engine::Platform::RunWindow(app, run);
    });
}
