#pragma once
// The windowed game loop: an SDL2 window with an OpenGL context drawing the App's scenes. This
// folder is the only code that talks to SDL2, OpenGL, SDL2_mixer and SDL2_ttf, and only the game
// binary links it.
//
//   return Engine::Platform::RunWindow(app, options);   // main.cpp hands this to the commands
//
// Each frame: poll events (EventPump: pointer, keys, text, focus, quit), App::Frame with the real
// frame time (FramePacer, at most 0.1 s), play what the audio model started (AudioDevice), draw
// (FrameRenderer: ShadowPass, SceneRenderer, EffectsRenderer, UiRenderer over a MeshCache,
// TextureCache, GlyphAtlas and QuadBatch), swap, and wait out the rest of the frame. `--seconds`
// ends the run after that much game time; `--screenshot FILE` saves the last frame first.
//
// Environment: STRONGBOX_GL=es asks for the ES 3.0 context only; STRONGBOX_FONT names another
// font file. SDL's own variables (SDL_VIDEODRIVER=offscreen, SDL_AUDIODRIVER=dummy) work as usual.
namespace Engine { class App; }
namespace Strongbox { struct Options; }

namespace Engine::Platform {
// Returns the process exit code: 0, or 1 when no window, context or screenshot could be made.
int RunWindow(Engine::App& app, const Strongbox::Options& options);
}
