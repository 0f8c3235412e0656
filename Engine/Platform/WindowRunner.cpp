#include "Engine/Platform/WindowRunner.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Engine/Audio/Audio.h"
#include "Engine/Log/Log.h"
#include "Engine/Platform/AudioDevice.h"
#include "Engine/Platform/EventPump.h"
#include "Engine/Platform/FramePacer.h"
#include "Engine/Platform/FrameRenderer.h"
#include "Engine/Platform/FrameStats.h"
#include "Engine/Platform/HeapTrim.h"
#include "Engine/Platform/Letterbox.h"
#include "Engine/Platform/Screenshot.h"
#include "Engine/Platform/Timeline.h"
#include "Engine/Platform/Window.h"
#include "Engine/Scene/App.h"

namespace Engine::Platform {

namespace {

// --screenshot without --seconds: long enough for a scene to build and settle.
constexpr double DefaultScreenshotSeconds = 1.0;
constexpr const char* Title = "Strongbox";

// The end of the game binary's run: what the game saves as it closes is written (each store
// write reaches the disk before it returns, the analytics log is written line by line), then
// the process ends without freeing anything.
[[noreturn]] void ExitNow(App& app, int code) {
    app.RunQuitStep();
    Timeline::Mark("save written");
    std::fflush(nullptr);
    std::_Exit(code);
}

// One game session in an open window; returns the exit code.
int RunLoop(App& app, const WindowSettings& settings, Window& window) {
    FrameRenderer renderer;
    if (!renderer.Init()) return 1;
    Timeline::Mark("renderer ready");
    AudioSystem& audioSystem = app.GetSystem<AudioSystem>();
    AudioDevice audio;
    audio.Open(audioSystem);
    EventPump events;
    FramePacer pacer;
    FrameStats stats;
    HeapTrim heap;

    const bool screenshot = !settings.screenshot.empty();
    const double limit = settings.seconds >= 0 ? settings.seconds : screenshot ? DefaultScreenshotSeconds : -1.0;
    GameArea area;
    std::string shownScene;  // for the timeline
#ifndef __EMSCRIPTEN__
    app.SetQuitOffered(true);  // a desktop window: the settings may offer a Quit
#endif
    while (!app.QuitRequested()) {
        const Vec2 drawable = window.DrawableSize();
        const GameArea fitted = FitGameArea(static_cast<int>(drawable.x), static_cast<int>(drawable.y));
        if (fitted != area) {
            area = fitted;
            app.SetScreenSize(area.width, area.height);
        }
        events.Poll(app, window, area);
        if (app.QuitRequested()) break;
        if (events.TakeRedraw()) renderer.Invalidate();

        // A screenshot run steps the fixed clock, so the picture shows the same moment of the
        // game however busy the machine is; a played run follows the wall clock.
        const double frameTime = pacer.BeginFrame();
        app.Frame(screenshot ? app.Options().fixedStep : frameTime);
        audio.Update(audioSystem);

        // Game time as the headless run counts it: the engine clock's real time.
        const bool finished = limit >= 0 && app.GetClock().RealNow() + 1e-9 >= limit;
        const int width = static_cast<int>(drawable.x), height = static_cast<int>(drawable.y);
        // A frame that looks like the last one drawn is neither drawn nor swapped: the picture
        // on screen already shows it. A screenshot run draws only the frame it saves, afresh: its
        // fixed clock then runs as fast as a headless one.
        const bool drew = (!screenshot || finished) && renderer.Draw(app, area, width, height, finished && screenshot, window.BackBufferAge());
        // Frames it does not draw still tell the renderer what stands still, as drawn ones would.
        if (screenshot && !finished) renderer.Track(app);
        // A screenshot run's fixed clock stands for frames drawn one after another.
        app.SetLastFrameDrawn(drew || screenshot);
        if (finished && screenshot && !SaveScreenshot(settings.screenshot, width, height)) return 1;
        if (drew) window.Swap();
        if (drew && Timeline::On() && app.ActiveScene().Name() != shownScene) {
            shownScene = app.ActiveScene().Name();
            Timeline::Mark(("scene " + shownScene + " first presented").c_str());
        }
        if (drew) stats.Add(pacer.WorkSeconds());
        heap.AfterFrame(drew);
        if (finished) break;
        if (settings.frameStretch > 0.0 && drew) SDL_Delay(static_cast<Uint32>(settings.frameStretch * 1000.0 + 0.5));
        pacer.EndFrame(app.GetClock().TargetFrameRate());
    }
    Log::Info("{} frames in {:.2f} s of game time, {} drawn", app.FrameCount(), app.GetClock().RealNow(),
              renderer.DrawnFrames());
    Log::Info("{}", stats.Summary());
    Log::Info("{}", renderer.Summary());
    Timeline::Mark("loop ended");
    if (settings.exitWhenDone) ExitNow(app, 0);  // before the renderer and the audio device are freed
    return 0;
}

}  // namespace

int RunWindow(App& app, const WindowSettings& settings) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error("no window can be opened: {}", SDL_GetError());
        return 1;
    }
    // STRONGBOX_WINDOW=WxH opens the window at another size (the benchmarks' 1080 x 2340).
    int width = settings.width, height = settings.height;
    if (const char* size = std::getenv("STRONGBOX_WINDOW")) {
        int w = 0, h = 0;
        if (std::sscanf(size, "%dx%d", &w, &h) == 2 && w >= 160 && h >= 240) width = w, height = h;
        else Log::Warning("STRONGBOX_WINDOW=\"{}\" is not a size like 1080x2340; ignored", size);
    }
    int code = 1;
    {
        Window window;
        if (window.Open(Title, width, height, settings.launch)) code = RunLoop(app, settings, window);
    }
    SDL_Quit();
    Timeline::Mark("window closed");
    return code;
}

}  // namespace Engine::Platform
