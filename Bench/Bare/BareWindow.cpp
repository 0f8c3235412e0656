// The bare program the game's window is measured against: an SDL2 window with the game's flags
// and GL context (3.3 core, double-buffered, 24-bit depth, vsync asked for), cleared and swapped
// every frame and held to 60 frames per second by the same pacing as the game's loop. It draws
// nothing else and links nothing of the game.
//
//   strongbox_bare --seconds 10        # run ten seconds, then exit
//   strongbox_bare --frames 1          # present one frame and exit (start-up measurements)
//   strongbox_bare --size 1080x2340    # another window size (or STRONGBOX_WINDOW=WxH, as the game)
//
// The scripts in Bench/ measure it from outside (CPU time, resident set); with
// STRONGBOX_TIMELINE_START set (the monotonic clock at its start, in nanoseconds) it prints
// when its first frame was presented and when its loop ended, as the game does, and with
// --frames the median and 99th percentile of its frame work (poll, clear and swap). It always
// says which video driver, GL renderer and drawable size it got, so that a measurement can
// refuse a run that fell back to another driver or a smaller window.
#include <SDL.h>
#include <SDL_opengl.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <vector>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using ClearColorFn = void (*)(float, float, float, float);
using ClearFn = void (*)(unsigned);
using GetStringFn = const unsigned char* (*)(unsigned);

constexpr int DefaultWidth = 540;
constexpr int DefaultHeight = 1170;
constexpr int TargetFps = 60;

double Now(Uint64 start) {
    return static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void Mark(const char* what) {
    static const char* start = std::getenv("STRONGBOX_TIMELINE_START");
    if (!start || !*start) return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long nanoseconds = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
    std::fprintf(stderr, "timeline: %s at %.1f ms\n", what, static_cast<double>(nanoseconds - std::atoll(start)) / 1e6);
}

// "1080x2340" into a width and a height, or false.
bool ReadSize(const char* text, int& width, int& height) {
    int w = 0, h = 0;
    if (!text || std::sscanf(text, "%dx%d", &w, &h) != 2 || w < 160 || h < 240) return false;
    width = w, height = h;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 5.0;
    long frames = -1;
    int width = DefaultWidth, height = DefaultHeight;
    if (const char* size = std::getenv("STRONGBOX_WINDOW"); size && !ReadSize(size, width, height))
        std::fprintf(stderr, "STRONGBOX_WINDOW=\"%s\" is not a size like 1080x2340; ignored\n", size);
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atof(argv[i + 1]);
        else if (std::strcmp(argv[i], "--frames") == 0) frames = std::atol(argv[i + 1]);
        else if (std::strcmp(argv[i], "--size") == 0 && !ReadSize(argv[i + 1], width, height)) {
            std::fprintf(stderr, "--size %s is not a size like 1080x2340\n", argv[i + 1]);
            return 2;
        }
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_Window* window = SDL_CreateWindow("Bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) return 1;
    SDL_GL_SetSwapInterval(1);
    auto clearColor = reinterpret_cast<ClearColorFn>(SDL_GL_GetProcAddress("glClearColor"));
    auto clear = reinterpret_cast<ClearFn>(SDL_GL_GetProcAddress("glClear"));
    auto getString = reinterpret_cast<GetStringFn>(SDL_GL_GetProcAddress("glGetString"));
    int drawableWidth = 0, drawableHeight = 0;
    SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
    const unsigned char* renderer = getString ? getString(0x1F01) : nullptr;  // GL_RENDERER
    std::fprintf(stderr, "bare: video driver %s, GL renderer %s, drawable %dx%d\n", SDL_GetCurrentVideoDriver(),
                 renderer ? reinterpret_cast<const char*>(renderer) : "unknown", drawableWidth, drawableHeight);

    const Uint64 start = SDL_GetPerformanceCounter();
    double lastFrame = 0.0;
    bool quit = false;
    std::vector<double> work;
    for (long frame = 0; !quit && (frames < 0 || frame < frames); ++frame) {
        lastFrame = Now(start);
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) quit = true;
        clearColor(0.1f, 0.1f, 0.12f, 1.0f);
        clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        if (frame == 0) Mark("first frame presented");
        work.push_back(Now(start) - lastFrame);
        if (frames < 0 && Now(start) >= seconds) break;
        // The game's pacing: wait out the rest of the frame when vsync has not.
        const double wait = lastFrame + 1.0 / TargetFps - Now(start);
        if (wait > 0.0) SDL_Delay(static_cast<Uint32>(wait * 1000.0 + 0.5));
    }
    Mark("loop ended");
    if (frames > 1 && !work.empty()) {
        std::sort(work.begin(), work.end());
        std::fprintf(stderr, "frame work: median %.3f ms, 99th percentile %.3f ms\n", 1000.0 * work[work.size() / 2],
                     1000.0 * work[std::min(work.size() - 1, work.size() * 99 / 100)]);
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
