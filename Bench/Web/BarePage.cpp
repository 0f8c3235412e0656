// The bare page the web build is measured against: SDL2 with the game's canvas, a WebGL 2 (ES
// 3.0) context, cleared every animation frame through the same emscripten_set_main_loop, built
// with the same flags and served the same way. It links nothing of the game, so its load time
// is what any SDL2 + WebGL 2 page of this toolchain pays. It tells the page its first frame as
// the game does (Module.strongbox.firstFrameMs).
#include <SDL.h>
#include <SDL_opengles2.h>
#include <emscripten.h>

namespace {

SDL_Window* window = nullptr;
int frames = 0;

void Frame() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    glClearColor(0.1f, 0.1f, 0.2f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (++frames == 1) EM_ASM({ Module.strongbox.firstFrameMs = performance.now(); });
}

}  // namespace

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window = SDL_CreateWindow("bare", 0, 0, 540, 1170, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window || !SDL_GL_CreateContext(window)) return 1;
    emscripten_set_main_loop(Frame, 0, 1);
    return 0;
}
