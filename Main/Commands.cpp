#include "Main/Commands.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include "Engine/Log/Log.h"
#include "Engine/Scene/App.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Services/Analytics.h"
#include "Engine/Services/RemoteConfig.h"
#include "Engine/Services/Resources.h"
#include "Engine/Store/Store.h"
#include "Scenes/DemoScenes.h"
#include "Scenes/GameScenes.h"
#include "Scenes/Simulate.h"
#include "Scripts/Debug/ScriptedTaps.h"
#include "Tools/LevelsCommand.h"

namespace Strongbox {

namespace {

constexpr const char* Usage =
    "usage: strongbox [--headless] [--autoplay] [--seconds S] [--data-dir DIR]\n"
    "                 [--remote-config FILE] [--analytics-log FILE] [--assets DIR]\n"
    "                 [--scene NAME] [--level-data FILE] [--screenshot FILE]\n"
    "                 [--taps \"X,Z;X,Z;...\" [--tap-gap S]]\n"
    "       strongbox simulate --level FILE --taps \"X,Z;X,Z;...\" [--tap-gap S] [--settle S]\n"
    "       strongbox levels verify [FILES]\n";

bool TakeValue(const std::vector<std::string>& args, size_t& i, std::string& out, std::string& error) {
    if (i + 1 >= args.size()) {
        error = args[i] + " needs a value";
        return false;
    }
    out = args[++i];
    return true;
}

// A finite number of seconds from 0 to `most`: "inf" and "nan" would make a run that never ends.
bool ReadSeconds(const std::string& text, double most, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end != text.c_str() && *end == '\0' && std::isfinite(out) && out >= 0 && out <= most;
}

// Sets up the services every game run uses: assets, store, remote values, analytics.
void OpenServices(const Options& options) {
    if (!options.assets.empty()) Engine::Resources::SetRoot(options.assets);
    const std::string dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    Engine::Store::Open(dataDir);
    const std::string remote =
        options.remoteConfig.empty() ? Engine::Resources::PathOf("remote-config.json") : options.remoteConfig;
    Engine::RemoteConfig::Load(remote);
    Engine::Analytics::Open(options.analyticsLog.empty() ? dataDir + "/analytics.jsonl" : options.analyticsLog);
}

int RunHeadless(Engine::App& app, const Options& options) {
    // As fast as the CPU allows, on the fixed step. Without --seconds a headless run would never
    // end, so it stops after a minute of game time.
    const double limit = options.seconds >= 0 ? options.seconds : 60.0;
    const double step = app.Options().fixedStep;
    double elapsed = 0.0;
    while (elapsed + 1e-9 < limit && !app.QuitRequested()) {
        app.Frame(step);
        elapsed += step;
    }
    return 0;
}

// STRONGBOX_FRAME_STRETCH_MS: milliseconds each window frame is held longer (tests of a slow
// device). Anything that is not a number from 0 to 1000 is ignored with a warning.
double FrameStretchFromEnvironment() {
    const char* text = std::getenv("STRONGBOX_FRAME_STRETCH_MS");
    if (!text || !*text) return 0.0;
    char* end = nullptr;
    const double ms = std::strtod(text, &end);
    if (end == text || *end != '\0' || !std::isfinite(ms) || ms < 0.0 || ms > 1000.0) {
        Engine::Log::Warning("STRONGBOX_FRAME_STRETCH_MS=\"{}\" is not a number of milliseconds from 0 to 1000; ignored", text);
        return 0.0;
    }
    return ms / 1000.0;
}

}  // namespace

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/strongbox";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/strongbox";
    return "strongbox-data";
}

bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string value;
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--autoplay") {
            out.startup.autoplay = true;
        } else if (a == "--seconds") {
            if (!TakeValue(args, i, value, error)) return false;
            if (!ReadSeconds(value, std::numeric_limits<double>::max(), out.seconds)) {
                error = "--seconds needs a number of seconds, got \"" + value + "\"";
                return false;
            }
        } else if (a == "--data-dir") {
            if (!TakeValue(args, i, out.dataDir, error)) return false;
        } else if (a == "--remote-config") {
            if (!TakeValue(args, i, out.remoteConfig, error)) return false;
        } else if (a == "--analytics-log") {
            if (!TakeValue(args, i, out.analyticsLog, error)) return false;
        } else if (a == "--assets") {
            if (!TakeValue(args, i, out.assets, error)) return false;
        } else if (a == "--scene") {
            if (!TakeValue(args, i, out.startup.firstScene, error)) return false;
        } else if (a == "--level-data") {
            if (!TakeValue(args, i, out.startup.levelData, error)) return false;
        } else if (a == "--screenshot") {
            if (!TakeValue(args, i, out.window.screenshot, error)) return false;
        } else if (a == "--taps") {
            if (!TakeValue(args, i, out.taps, error)) return false;
            if (!ScriptedTaps::Parse(out.taps)) {
                error = "--taps needs \"X,Z;X,Z;...\", got \"" + out.taps + "\"";
                return false;
            }
        } else if (a == "--tap-gap") {
            if (!TakeValue(args, i, value, error)) return false;
            // The scripted taps wait in float seconds.
            if (!ReadSeconds(value, std::numeric_limits<float>::max(), out.tapGap)) {
                error = "--tap-gap needs a number of seconds, got \"" + value + "\"";
                return false;
            }
        } else {
            error = "unknown argument \"" + a + "\"";
            return false;
        }
    }
    return true;
}

int RunCommandLine(const std::vector<std::string>& args, const WindowRunner& window) {
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (!args.empty() && args[0] == "simulate") return RunSimulate({args.begin() + 1, args.end()});
    if (!args.empty() && args[0] == "levels") return RunLevelsCommand({args.begin() + 1, args.end()});

    Options options;
    std::string error;
    if (!ParseOptions(args, options, error)) {
        std::fprintf(stderr, "strongbox: %s\n%s", error.c_str(), Usage);
        return 2;
    }
    if (!options.headless && !window) {
        std::fprintf(stderr, "strongbox: this build has no window; use --headless\n");
        return 2;
    }

    OpenServices(options);
    Engine::AppOptions appOptions;
    appOptions.headless = options.headless;
    Engine::App app(appOptions);
    const StartupSettings& startup = options.startup;
    if (startup.firstScene.empty() || !RegisterDemoScene(app, startup)) {
        // --scene may also name a game scene ("Level 3").
        RegisterGameScenes(app, startup);
        if (!startup.firstScene.empty() && app.SceneIndex(startup.firstScene) < 0) {
            std::fprintf(stderr, "strongbox: no scene named \"%s\" (demos: road-demo, panels-demo, art, art-open; levels: \"Level N\")\n",
                         startup.firstScene.c_str());
            return 2;
        }
    }
    if (!options.taps.empty()) {
        auto* taps = Engine::SceneObject::Create("ScriptedTaps")->AddComponent<ScriptedTaps>();
        taps->cells = *ScriptedTaps::Parse(options.taps);
        taps->gap = static_cast<float>(options.tapGap);
    }
    if (options.headless) return RunHeadless(app, options);
    Engine::Platform::WindowSettings settings = options.window;
    settings.seconds = options.seconds;
    settings.frameStretch = FrameStretchFromEnvironment();
    return window(app, settings);
}

}  // namespace Strongbox
