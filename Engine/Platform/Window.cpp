#include "Engine/Platform/Window.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "Engine/Log/Log.h"
#include "Engine/Platform/GlLoader.h"
#include "Engine/Platform/WindowFit.h"

namespace Engine::Platform {

namespace {

struct ContextRequest {
    gl::Profile profile;
    int profileMask;
    int major, minor;
    const char* name;
};

constexpr ContextRequest Requests[] = {
    {gl::Profile::Core, SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, "OpenGL 3.3 core"},
    {gl::Profile::Es, SDL_GL_CONTEXT_PROFILE_ES, 3, 0, "OpenGL ES 3.0"},
};

void SetAttributes(const ContextRequest& request) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, request.profileMask);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, request.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, request.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

}  // namespace

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
}

// The display the window will open on: the usable area (without panels and docks) of the first.
Vec2 UsableDisplayArea() {
    SDL_Rect usable{};
    if (SDL_GetNumVideoDisplays() < 1 || SDL_GetDisplayUsableBounds(0, &usable) != 0) return {0, 0};
    return {usable.w, usable.h};
}

bool Window::Open(const char* title, int width, int height) {
    // The attributes must be set before the window exists; the first request's serve for it.
    SetAttributes(Requests[0]);
    const char* driver = SDL_GetCurrentVideoDriver();
    offscreen_ = driver && std::strcmp(driver, "offscreen") == 0;
    // The offscreen driver's display is made up: there is no desktop to fit.
    const Vec2 fitted = offscreen_ ? Vec2(width, height) : FitWindowToDisplay({width, height}, UsableDisplayArea());
    if (fitted.x != width || fitted.y != height)
        Log::Info("the window opens at {}x{} to fit the display", fitted.x, fitted.y);
    width = static_cast<int>(fitted.x);
    height = static_cast<int>(fitted.y);
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::Error("the window cannot be made: {}", SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 160, 240);
    return CreateContext();
}

bool Window::CreateContext() {
    // STRONGBOX_GL=es skips the desktop context, so the ES path can be tried on any machine.
    const char* forced = std::getenv("STRONGBOX_GL");
    const bool esOnly = forced && std::strcmp(forced, "es") == 0;
    for (const ContextRequest& request : Requests) {
        if (esOnly && request.profile != gl::Profile::Es) continue;
        SetAttributes(request);
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) {
            Log::Info("no {} context: {}", request.name, SDL_GetError());
            continue;
        }
        if (gl::Load(request.profile)) {
            // Without vsync the frame pacer alone holds the rate.
            const bool vsync = SDL_GL_SetSwapInterval(1) == 0;
            Log::Info("{} context: {}; vsync {}", request.name, gl::Describe(), vsync ? "on" : "off");
            return true;
        }
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    Log::Error("no OpenGL 3.3 core or ES 3.0 context can be made");
    return false;
}

// Fullscreen at the desktop's own resolution (no mode change), and back to the window it was.
void Window::ToggleFullscreen() const {
    const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Log::Warning("fullscreen cannot be switched: {}", SDL_GetError());
}

bool Window::Fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void Window::Swap() {
    // Without a visible surface (SDL_VIDEODRIVER=offscreen) a swap does nothing, and a software
    // driver piles up frames unrendered until the context goes: finishing each frame here makes
    // it cost what it costs.
    if (offscreen_) gl::Finish();
    SDL_GL_SwapWindow(window_);
}

Vec2 Window::WindowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

Vec2 Window::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

}  // namespace Engine::Platform
