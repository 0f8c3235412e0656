#pragma once
// The command line of the one binary: play in a window, --headless, --autoplay, simulate and the
// level tools. main() (Main/main.cpp) parses nothing itself; it hands argv here, and passes a
// platform runner for the windowed case. This folder is the only code that knows the command
// line: it fills the platform's WindowSettings and the scenes' StartupSettings from it.
//
//   Options options;
//   std::string error;
//   if (!ParseOptions({"--headless", "--seconds", "3"}, options, error)) ...;   // error says why
#include <functional>
#include <string>
#include <vector>

#include "Engine/Platform/WindowRunner.h"
#include "Scenes/StartupSettings.h"
#include "Rules/GridPosition.h"

namespace Engine { class App; }

namespace Strongbox {

// Runs the windowed game loop on an App whose scenes are registered; provided by the platform
// layer (main.cpp), absent in tests.
using WindowRunner = std::function<int(Engine::App&, const Engine::Platform::WindowSettings&)>;

struct Options {
    bool headless = false;
    double seconds = -1.0;  // stop after this much game time; < 0: no limit
    std::string dataDir;
    std::string remoteConfig;
    std::string analyticsLog;
    std::string assets;
    std::vector<GridPosition> taps;  // --taps "X,Z;..." (cells tapped in the first level, for screenshots)
    double tapGap = 1.0;             // --tap-gap S between those taps
    std::string date;                // --date YYYY-MM-DD: the daily puzzle's day (default: today)
    StartupSettings startup;                  // --autoplay, --scene NAME, --level-data FILE
    Engine::Platform::WindowSettings window;  // --screenshot FILE; its seconds come from --seconds
};

// Entry point shared by the game binary and the tests: `strongbox [OPTIONS]`, `simulate ...`,
// `levels ...`, `--help` and `--version`. Returns the process exit code (2: arguments refused).
int RunCommandLine(const std::vector<std::string>& args, const WindowRunner& window);
// Parses the game options; false with a message in `error` on a bad argument.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error);
// The data folder in use: --data-dir, else the per-user folder the platform gives.
std::string DefaultDataDir();
// The game's version, "0.1" (the build's project version).
std::string Version();

}  // namespace Strongbox
