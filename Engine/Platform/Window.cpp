#include "Engine/Platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "Engine/Log/Log.h"
#include "Engine/Platform/GlLoader.h"
#include "Engine/Platform/Timeline.h"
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

// The buffer-age queries of GLX and EGL, reached through SDL so that neither library is linked.
constexpr int GlxExtensions = 3;  // GLX_EXTENSIONS
constexpr int GlxBackBufferAge = 0x20F4;
constexpr int EglExtensions = 0x3055;
constexpr int EglDraw = 0x3059;
constexpr int EglBufferAge = 0x313D;
using GlxCurrentDisplay = void* (*)();
using GlxCurrentDrawable = unsigned long (*)();
using GlxQueryExtensions = const char* (*)(void*, int);
using GlxQueryDrawable = void (*)(void*, unsigned long, int, unsigned int*);
using EglCurrentDisplay = void* (*)();
using EglCurrentSurface = void* (*)(int);
using EglQueryString = const char* (*)(void*, int);
using EglQuerySurface = unsigned (*)(void*, void*, int, int*);

bool HasWord(const char* list, const char* word) {
    if (!list) return false;
    const size_t n = std::strlen(word);
    for (const char* p = std::strstr(list, word); p; p = std::strstr(p + 1, word))
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

template <typename F>
F Function(const char* name) {
    return reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
}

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

bool Window::Open(const char* title, int width, int height, const LaunchScreen& launch) {
    launch_ = launch;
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
    const Vec2 smallest = MinimumWindowSize({width, height});
    SDL_SetWindowMinimumSize(window_, static_cast<int>(smallest.x), static_cast<int>(smallest.y));
    if (!CreateContext()) return false;
    LearnBackBuffer();
    if (!launched_) PresentLaunch();  // the back buffer's test, which shows it, did not run
    return true;
}

void Window::ClearToLaunch(int blue) {
    const Vec2 size = DrawableSize();
    const int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl::Viewport(0, 0, width, height);
    gl::Enable(GL_SCISSOR_TEST);
    for (int band = 0; band < LaunchScreen::Bands(height); ++band) {
        const int top = band * LaunchScreen::BandPixels;
        const int rows = std::min(LaunchScreen::BandPixels, height - top);
        const Rgb8 c = launch_.At(top, height, blue);
        gl::Scissor(0, height - top - rows, width, rows);  // GL counts rows from the bottom
        gl::ClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f);
        gl::Clear(GL_COLOR_BUFFER_BIT);
    }
    gl::Disable(GL_SCISSOR_TEST);
}

void Window::PresentLaunch() {
    ClearToLaunch(0);
    Swap();
    launched_ = true;
    Timeline::Mark("first frame presented");
}

bool Window::CreateContext() {
    // STRONGBOX_GL=es skips the desktop context, so the ES path can be tried on any machine.
    const char* forced = std::getenv("STRONGBOX_GL");
#ifdef __EMSCRIPTEN__
    const bool esOnly = true;  // a browser's WebGL 2 is ES 3.0
    (void)forced;
#else
    const bool esOnly = forced && std::strcmp(forced, "es") == 0;
#endif
    for (const ContextRequest& request : Requests) {
        if (esOnly && request.profile != gl::Profile::Es) continue;
        SetAttributes(request);
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) {
            Log::Info("no {} context: {}", request.name, SDL_GetError());
            continue;
        }
        if (gl::Load(request.profile)) {
            es_ = request.profile == gl::Profile::Es;
            // Without vsync the frame pacer alone holds the rate.
            vsync_ = SDL_GL_SetSwapInterval(1) == 0;
            const bool vsync = vsync_;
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
    else
        Log::Info("fullscreen {}", fullscreen ? "off" : "on");
}

bool Window::Fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

// Which way of knowing the back buffer's age this platform has. SDL draws through GLX on X11 (a
// desktop context, unless told to use EGL) and through EGL on Wayland and the console.
void Window::LearnBackBuffer() {
    backBuffer_ = BackBuffer::Unknown;
    if (const char* partial = std::getenv("STRONGBOX_PARTIAL_FRAMES"); partial && std::atoi(partial) == 0) {
        Log::Info("frames are drawn whole (STRONGBOX_PARTIAL_FRAMES=0)");
        return;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    const char* forceEgl = SDL_GetHint("SDL_VIDEO_X11_FORCE_EGL");
    if (name == "x11" && !es_ && !(forceEgl && std::atoi(forceEgl) != 0)) {
        const auto display = Function<GlxCurrentDisplay>("glXGetCurrentDisplay");
        const auto drawable = Function<GlxCurrentDrawable>("glXGetCurrentDrawable");
        const auto extensions = Function<GlxQueryExtensions>("glXQueryExtensionsString");
        const auto query = Function<GlxQueryDrawable>("glXQueryDrawable");
        if (display && drawable && extensions && query && display() && HasWord(extensions(display(), 0), "GLX_EXT_buffer_age")) {
            backBuffer_ = BackBuffer::AgedGlx;
            queryAge_ = reinterpret_cast<void*>(query);
            display_ = display();
            surface_ = drawable();
        }
    } else if (name == "wayland" || name == "kmsdrm" || name == "android") {
        const auto display = Function<EglCurrentDisplay>("eglGetCurrentDisplay");
        const auto surface = Function<EglCurrentSurface>("eglGetCurrentSurface");
        const auto extensions = Function<EglQueryString>("eglQueryString");
        const auto query = Function<EglQuerySurface>("eglQuerySurface");
        if (display && surface && extensions && query && display() && HasWord(extensions(display(), EglExtensions), "EGL_EXT_buffer_age")) {
            backBuffer_ = BackBuffer::AgedEgl;
            queryAge_ = reinterpret_cast<void*>(query);
            display_ = display();
            surface_ = reinterpret_cast<uintptr_t>(surface(EglDraw));
        }
    }
    if (backBuffer_ != BackBuffer::Unknown) {
        Log::Info("the platform tells the back buffer's age: frames draw only what changed");
        return;
    }
    if (SwapKeepsBackBuffer()) {
        backBuffer_ = BackBuffer::Kept;
        Log::Info("a swap keeps the back buffer's picture: frames draw only what changed");
    } else {
        Log::Info("a swap does not keep the back buffer's picture: frames are drawn whole");
    }
}

// Two frames of the launch screen, told apart by one level of blue, are swapped in turn; each
// time the back buffer must still hold the frame just swapped, in the corners and the middle.
bool Window::SwapKeepsBackBuffer() {
    const Vec2 size = DrawableSize();
    const int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
    if (width <= 0 || height <= 0) return false;
    // Without vsync the probe does not wait for the display three times.
    if (vsync_) SDL_GL_SetSwapInterval(0);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    const int points[3][2] = {{0, 0}, {width / 2, height / 2}, {width - 1, height - 1}};
    auto holds = [&](int blue) {
        for (const auto& p : points) {
            uint8_t pixel[4] = {};
            gl::ReadPixels(p[0], p[1], 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
            const Rgb8 expected = launch_.At(height - 1 - p[1], height, blue);
            if (pixel[0] != expected.r || pixel[1] != expected.g || pixel[2] != expected.b) return false;
        }
        return true;
    };
    bool kept = true;
    const int frames[] = {0, 1, 0};
    for (size_t i = 0; i < std::size(frames); ++i) {
        ClearToLaunch(frames[i]);
        if (offscreen_) gl::Finish();
        SDL_GL_SwapWindow(window_);
        if (i == 0) {
            launched_ = true;
            Timeline::Mark("first frame presented");
        }
        if (i > 0 && !holds(frames[i])) kept = false;
    }
    if (vsync_) SDL_GL_SetSwapInterval(1);
    gl::GetError();
    return kept;
}

int Window::BackBufferAge() const {
    switch (backBuffer_) {
    case BackBuffer::Kept:
        return 1;
    case BackBuffer::AgedGlx: {
        unsigned int age = 0;
        reinterpret_cast<GlxQueryDrawable>(queryAge_)(display_, static_cast<unsigned long>(surface_), GlxBackBufferAge, &age);
        return static_cast<int>(age);
    }
    case BackBuffer::AgedEgl: {
        int age = 0;
        if (!reinterpret_cast<EglQuerySurface>(queryAge_)(display_, reinterpret_cast<void*>(surface_), EglBufferAge, &age))
            return 0;
        return age;
    }
    default:
        return 0;
    }
}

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
