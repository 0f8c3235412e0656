#pragma once
// The windowed game loop: an SDL2 window with an OpenGL context drawing the App's scenes.
namespace Engine { class App; }
namespace Strongbox { struct Options; }

namespace Engine::Platform {
int RunWindow(Engine::App& app, const Strongbox::Options& options);
}
