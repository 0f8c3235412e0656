// The browser's game loop: RunWindow as the desktop has it, but each frame is one call from the
// browser's animation frame (emscripten_set_main_loop), paced by the browser, never by sleeping.
// What the loop needs lives on the heap for as long as the page does.
//
// The call that starts the loop never returns: emscripten unwinds it with a JavaScript throw,
// and on the way every try frame puts the stack pointer back where it was, so later calls from
// the browser would reuse the stack under main, where the app and its services still live. The
// page therefore moves the stack pointer once below this call (pre.js, strongboxKeepStack),
// and every frame, touch and audio callback runs below the game's own frames.
#include "Engine/Platform/WindowRunner.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/stack.h>

#include <string>

#include "Engine/Audio/Audio.h"
#include "Engine/Log/Log.h"
#include "Engine/Platform/AudioDevice.h"
#include "Engine/Platform/EventPump.h"
#include "Engine/Platform/FramePacer.h"
#include "Engine/Platform/FrameRenderer.h"
#include "Engine/Platform/FrameStats.h"
#include "Engine/Platform/Letterbox.h"
#include "Engine/Platform/Timeline.h"
#include "Engine/Platform/Web/WebProbe.h"
#include "Engine/Platform/Window.h"
#include "Engine/Scene/App.h"

namespace Engine::Platform {

namespace {

constexpr const char* Title = "Strongbox";
// Room left under the caller's frame before the browser's calls begin.
constexpr uintptr_t StackGap = 4096;

struct Loop {
    App* app = nullptr;
    Window window;
    FrameRenderer renderer;
    AudioSystem* audioSystem = nullptr;
    AudioDevice audio;
    EventPump events;
    FramePacer pacer;
    FrameStats stats;
    GameArea area;
    std::string shownScene;
};

// One frame: events, the game's step on the real frame time, sound, and the picture when it
// changed. A frame not drawn leaves the canvas as it is: the browser shows the last one drawn.
void Tick(void* arg) {
    Loop& loop = *static_cast<Loop*>(arg);
    App& app = *loop.app;
    const Vec2 drawable = loop.window.DrawableSize();
    const GameArea fitted = FitGameArea(static_cast<int>(drawable.x), static_cast<int>(drawable.y));
    if (fitted != loop.area) {
        loop.area = fitted;
        app.SetScreenSize(loop.area.width, loop.area.height);
        loop.renderer.Invalidate();
    }
    SetProbeView({loop.area, drawable, loop.window.WindowSize()});
    loop.events.Poll(app, loop.window, loop.area);
    if (loop.events.TakeRedraw()) loop.renderer.Invalidate();

    app.Frame(loop.pacer.BeginFrame());
    loop.audio.Update(*loop.audioSystem);

    const int width = static_cast<int>(drawable.x), height = static_cast<int>(drawable.y);
    const bool drew = loop.renderer.Draw(app, loop.area, width, height, false, loop.window.BackBufferAge());
    app.SetLastFrameDrawn(drew);
    if (drew) {
        loop.window.Swap();
        loop.stats.Add(loop.pacer.WorkSeconds());
    }
    if (app.FrameCount() == 1) {
        Timeline::Mark("first frame presented");
        EM_ASM({ if (Module.strongboxFirstFrame) Module.strongboxFirstFrame(); });
    }
    if (drew && app.ActiveScene().Name() != loop.shownScene) {
        loop.shownScene = app.ActiveScene().Name();
        EM_ASM({ if (Module.strongboxScene) Module.strongboxScene(UTF8ToString($0)); }, loop.shownScene.c_str());
    }
    if (app.QuitRequested()) {
        // A page is not closed by the game; its save is written and the frames stop.
        app.RunQuitStep();
        Log::Info("{}", loop.stats.Summary());
        emscripten_cancel_main_loop();
    }
}

Loop* running = nullptr;

}  // namespace

int RunWindow(App& app, const WindowSettings& settings) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error("no canvas can be used: {}", SDL_GetError());
        return 1;
    }
    auto* loop = new Loop;  // as long as the page: never freed
    running = loop;
    loop->app = &app;
    loop->audioSystem = &app.GetSystem<AudioSystem>();
    if (!loop->window.Open(Title, settings.width, settings.height) || !loop->renderer.Init()) return 1;
    Timeline::Mark("renderer ready");
    // The browser holds the sound until the first touch (pre.js resumes it then).
    loop->audio.Open(*loop->audioSystem);
    EM_ASM({ Module.strongboxKeepStack($0); }, emscripten_stack_get_current() - StackGap);
    emscripten_set_main_loop_arg(Tick, loop, 0, 1);
    return 0;  // not reached: the browser calls Tick from here on
}

}  // namespace Engine::Platform

// The frame work of the drawn frames so far (FrameStats' summary), for the benchmark.
extern "C" EMSCRIPTEN_KEEPALIVE const char* strongbox_frame_work() {
    static std::string summary;
    summary = Engine::Platform::running ? Engine::Platform::running->stats.Summary() : "";
    return summary.c_str();
}
