// The game itself: `strongbox [OPTIONS]` plays in a window, or headless on the fixed step.
#include <algorithm>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "Engine/Log/Log.h"
#include "Engine/Scene/App.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Services/Resources.h"
#include "Engine/Services/ServicesContext.h"
#include "Main/CommandList.h"
#include "Scenes/DailyScene.h"
#include "Demos/DemoScenes.h"
#include "Scenes/GameScenes.h"
#include "Scenes/InterfaceKit.h"
#include "Scripts/Debug/ScriptedTaps.h"
#include "Scripts/Flow/DailyPuzzle.h"
#include "Scripts/Flow/SaveKeys.h"
#include "Tools/LevelCampaign.h"

namespace Strongbox {

namespace {

void DeclarePlayOptions(OptionList& o, Options& out) {
    o.Flag("--headless", "no window, no audio device, fixed-step clock, as fast as the CPU allows", out.headless)
        .Flag("--autoplay", "the game plays itself (level solutions, then the next-level button)", out.startup.autoplay)
        .Seconds("--seconds", "stop after S seconds of game time (headless: 60 s unless given)", out.seconds)
        .Path("--data-dir", "DIR", "where the save and the analytics log live", out.dataDir)
        .Path("--remote-config", "FILE", "remote values (default: the shipped remote-config.json)", out.remoteConfig)
        .Path("--analytics-log", "FILE", "analytics reports (default: DIR/analytics.jsonl)", out.analyticsLog)
        .Path("--assets", "DIR", "the game's assets folder", out.assets)
        .Text("--scene", "NAME", fmt::format("the first scene: \"Level N\", {}", fmt::join(DemoSceneNames(), ", ")),
              out.startup.firstScene)
        .Path("--level-data", "FILE", "the road demo's level file", out.startup.levelData)
        .Path("--screenshot", "FILE", "window: save the frame at --seconds (1 s unless given) and quit", out.window.screenshot)
        .Taps("--taps", "cells tapped in the first level that loads", out.taps)
        .Text("--date", "YYYY-MM-DD", "the daily puzzle's date (default: today)", out.date)
        // The scripted taps wait in float seconds.
        .Seconds("--tap-gap", "seconds between those taps", out.tapGap, FLT_MAX);
}

// STRONGBOX_FRAME_STRETCH_MS: milliseconds each frame the window draws is held longer (tests of
// a device slow at drawing). Anything that is not a number from 0 to 1000 is ignored with a warning.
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

// The services of this run from the command line: the save's folder, the remote values (the
// shipped ones unless given) and the analytics log (beside the save unless given).
Engine::ServicesContext::Settings ServiceSettings(const Options& options) {
    if (!options.assets.empty()) Engine::Resources::SetRoot(options.assets);
    const std::string dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    return {dataDir,
            options.remoteConfig.empty() ? Engine::Resources::PathOf("remote-config.json") : options.remoteConfig,
            options.analyticsLog.empty() ? dataDir + "/analytics.jsonl" : options.analyticsLog};
}

// The digits of `text` from `at` as a number, `min` to `max` digits of them; nullopt otherwise.
std::optional<int> DigitsAt(const std::string& text, size_t& at, size_t min, size_t max) {
    int value = 0;
    size_t count = 0;
    for (; at < text.size() && count < max && text[at] >= '0' && text[at] <= '9'; ++at, ++count)
        value = value * 10 + (text[at] - '0');
    if (count < min) return std::nullopt;
    return value;
}

bool SkipDash(const std::string& text, size_t& at) {
    if (at >= text.size() || text[at] != '-') return false;
    ++at;
    return true;
}

// Days since 1970-01-01 of "YYYY-MM-DD", or of today (the only wall-clock read: the daily
// puzzle's date, handed to the game); 0 when the text is no date. The digits are read as they
// are, never wrapped: a year of four digits from MinYear, a month and a day of one or two.
constexpr int MinYear = 1971;
int64_t DayOf(const std::string& date) {
    using namespace std::chrono;
    if (date.empty()) return floor<days>(system_clock::now()).time_since_epoch().count();
    size_t at = 0;
    const std::optional<int> y = DigitsAt(date, at, 4, 4);
    const std::optional<int> m = y && SkipDash(date, at) ? DigitsAt(date, at, 1, 2) : std::nullopt;
    const std::optional<int> d = m && SkipDash(date, at) ? DigitsAt(date, at, 1, 2) : std::nullopt;
    if (!y || !m || !d || at != date.size() || *y < MinYear) return 0;
    const year_month_day ymd{year{*y}, month{static_cast<unsigned>(*m)}, day{static_cast<unsigned>(*d)}};
    if (!ymd.ok()) return 0;
    return sys_days(ymd).time_since_epoch().count();
}

// The daily puzzle: made on the device from the date, by the level tools' generator.
void SetUpDailyPuzzle(const Options& options) {
    DailyPuzzle::today = DayOf(options.date);
    if (options.date.empty()) {
        // When the next date begins, for the daily's "next one in": read with today's date.
        using namespace std::chrono;
        const auto now = system_clock::now();
        DailyPuzzle::secondsToNextDay = duration<double>(floor<days>(now) + days{1} - now).count();
    }
    if (DailyPuzzle::today == 0) std::fprintf(stderr, "strongbox: --date \"%s\" is no date YYYY-MM-DD; no daily puzzle\n", options.date.c_str());
    DailyScene::maker = [](int64_t day) -> std::optional<LevelData> {
        auto level = LevelCampaign::Daily(day);
        if (!level) return std::nullopt;
        return static_cast<LevelData>(*level);
    };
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

int Play(const Options& options, const WindowRunner& window) {
    if (!options.headless && !window) {
        std::fprintf(stderr, "strongbox: this build has no window; use --headless\n");
        return ExitUsage;
    }
    // Opened before the app and closed after it: the app's quit handlers still save.
    SaveKeys::Claim();
    Engine::ServicesContext services(ServiceSettings(options));
    SetUpDailyPuzzle(options);
    Engine::AppOptions appOptions;
    appOptions.headless = options.headless;
    Engine::App app(appOptions);
    const StartupSettings& startup = options.startup;
    if (startup.firstScene.empty() || !RegisterDemoScene(app, startup)) {
        // --scene may also name a game scene ("Level 3").
        RegisterGameScenes(app, startup);
        if (!startup.firstScene.empty() && app.SceneIndex(startup.firstScene) < 0) {
            std::fprintf(stderr, "strongbox: no scene named \"%s\" (demos: %s; levels: \"Level N\")\n", startup.firstScene.c_str(),
                         fmt::format("{}", fmt::join(DemoSceneNames(), ", ")).c_str());
            return ExitUsage;
        }
    }
    if (!options.taps.empty()) {
        auto* taps = Engine::SceneObject::Create("ScriptedTaps")->AddComponent<ScriptedTaps>();
        taps->cells = options.taps;
        taps->gap = static_cast<float>(options.tapGap);
    }
    if (options.headless) return RunHeadless(app, options);
    Engine::Platform::WindowSettings settings = options.window;
    settings.seconds = options.seconds;
    settings.frameStretch = FrameStretchFromEnvironment();
    // The window opens on the splash's backdrop.
    auto rgb = [](Engine::Color c) {
        auto level = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
        return Engine::Platform::Rgb8{level(c.r), level(c.g), level(c.b)};
    };
    settings.launch = {rgb(Strongbox::Ui::UiColor::Night), rgb(Strongbox::Ui::UiColor::Deep)};
    return window(app, settings);
}

}  // namespace

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/strongbox";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/strongbox";
    return "strongbox-data";
}

bool ParseOptions(const Args& args, Options& out, std::string& error) {
    OptionList options;
    DeclarePlayOptions(options, out);
    return options.Parse(args, error);
}

Command PlayCommand(const WindowRunner& window) {
    return MakeCommand<Options>("", "play in a window (or --headless)", DeclarePlayOptions,
                                [window](Options& options) { return Play(options, window); });
}

}  // namespace Strongbox
