#pragma once
// The SDL window and its OpenGL context: a resizable portrait window, a 3.3 core context (or,
// where that is refused, ES 3.0), the GL functions loaded, vsync asked for. The first window is
// shrunk to fit the display's usable area (WindowFit.h); F11 switches fullscreen on and off.
//
//   Window window;
//   if (!window.Open("Strongbox", 540, 1170, launch)) return 1;   // the launch screen shown
//   ... draw ...; window.Swap();
//
// Sizes: the window's (points, what mouse events use) and the drawable's (pixels, what GL uses)
// differ on high-density displays.
//
// Whether a frame may draw only what changed depends on what the back buffer holds after a swap:
// BackBufferAge() is 1 when it still holds the frame last swapped (2, 3: the ones before), 0
// when nothing is known. The platform's buffer-age query answers where it is offered; otherwise
// two frames drawn and read back at start-up tell whether the swap keeps the back buffer's
// picture. STRONGBOX_PARTIAL_FRAMES=0 answers 0 always (whole frames, as before). The frames of
// that test are the launch screen (LaunchScreen.h), so the first thing on screen is the game's
// backdrop, however long its first shaders take to compile.
#include <cstdint>

#include "Engine/Math/Math.h"
#include "Engine/Platform/LaunchScreen.h"

struct SDL_Window;

namespace Engine::Platform {

class Window {
public:
    static constexpr int DefaultWidth = 540;
    static constexpr int DefaultHeight = 1170;

    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool Open(const char* title, int width, int height, const LaunchScreen& launch = {});
    void Swap();
    int BackBufferAge() const;
    // The switch lives in SDL's window, so a const window can flip it.
    void ToggleFullscreen() const;
    bool Fullscreen() const;

    Vec2 WindowSize() const;
    Vec2 DrawableSize() const;
    SDL_Window* Handle() const { return window_; }

private:
    bool CreateContext();
    // How BackBufferAge answers, found once the context exists (logged).
    void LearnBackBuffer();
    bool SwapKeepsBackBuffer();
    // Clears the drawable to the launch screen, its blue moved `blue` levels.
    void ClearToLaunch(int blue);
    void PresentLaunch();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    bool offscreen_ = false;
    bool es_ = false;
    bool vsync_ = false;
    LaunchScreen launch_;
    bool launched_ = false;  // the launch screen is on screen
    enum class BackBuffer { Unknown, Kept, AgedGlx, AgedEgl } backBuffer_ = BackBuffer::Unknown;
    // The platform's buffer-age query and what it asks about, where it has one.
    void* queryAge_ = nullptr;
    void* display_ = nullptr;
    uintptr_t surface_ = 0;
};

}  // namespace Engine::Platform
