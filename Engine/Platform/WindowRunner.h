#pragma once
// The windowed game loop: an SDL2 window with an OpenGL context drawing the App's scenes. This
// folder is the only code that talks to SDL2, OpenGL, SDL2_mixer and SDL2_ttf, and only the game
// binary links it.
//
//   Engine::Platform::WindowSettings settings;
//   settings.seconds = 2.0;
//   settings.screenshot = "shot.png";                 // the frame at 2 s of game time, then quit
//   return Engine::Platform::RunWindow(app, settings);
//
// Each frame: poll events (EventPump: pointer, keys, text, focus, quit), App::Frame with the real
// frame time (FramePacer, at most 0.1 s), play what the audio model started (AudioDevice), draw
// (FrameRenderer: ShadowPass, SceneRenderer, EffectsRenderer, UiRenderer over a MeshCache,
// TextureCache, GlyphAtlas and QuadBatch), swap, and wait out the rest of the frame.
//
// Environment: STRONGBOX_GL=es asks for the ES 3.0 context only; STRONGBOX_FONT names another
// font file. For measurements: STRONGBOX_WINDOW=WxH opens the window at that size,
// STRONGBOX_SCENE_SCALE and STRONGBOX_MSAA force the world's scale and samples,
// STRONGBOX_TIMELINE_START logs the start-up steps (Timeline.h), STRONGBOX_PARTIAL_FRAMES=0 draws
// every frame whole, and STRONGBOX_FRAME_CHECK=folder compares partial frames with whole ones
// (FrameRenderer.h). SDL's own variables (SDL_VIDEODRIVER=offscreen, SDL_AUDIODRIVER=dummy) work as usual.
#include <string>

#include "Engine/Platform/LaunchScreen.h"

namespace Engine { class App; }

namespace Engine::Platform {

// How the window runs. The game's command line fills it (Main/); the platform knows nothing of
// the command line.
struct WindowSettings {
    double seconds = -1.0;    // stop after this much game time; < 0: run until the window closes
    std::string screenshot;   // save the last frame to this PNG file first (1 s when no seconds)
    int width = 540;          // the window's size in points when it opens
    int height = 1170;
    // Shown the moment the window opens, before anything is compiled (the game gives its
    // splash's backdrop); black unless set.
    LaunchScreen launch;
    // A test hook: every frame the window draws is held this many seconds longer, so the game
    // runs as on a device slow at drawing; a still frame, not drawn, stays quick (Main fills it
    // from STRONGBOX_FRAME_STRETCH_MS). A screenshot run's fixed clock does not see it.
    double frameStretch = 0.0;
    // The game binary's own run: when the loop ends, the app's quit step is run (the save is on
    // the disk when it returns) and the process exits at once, leaving the window, the GL
    // context and every object to the operating system, which frees them faster than freeing
    // them one by one. Off for anything that goes on after the window (tests, tools).
    bool exitWhenDone = false;
};

// Returns the process exit code: 0, or 1 when no window, context or screenshot could be made
// (with exitWhenDone it does not return once the loop has run: the process ends with that code).
int RunWindow(Engine::App& app, const WindowSettings& settings);

}  // namespace Engine::Platform
