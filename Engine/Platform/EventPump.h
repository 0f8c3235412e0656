#pragma once
// Turns SDL's events into what the engine understands: the primary pointer (the mouse, or the
// first finger down until it lifts) and keys into Input::Inject* in game-area pixels; focus
// into App::SetFocus; closing the window into App::RequestQuit; a window shown, exposed or
// resized into a redraw of the next frame.
//
//   pump.Poll(app, window, area);   // once per frame, before App::Frame
//
// A press that starts on the black bars is ignored; a held pointer that leaves the game area is
// clamped to its edge, so its release still arrives.
#include <cstdint>

#include "Engine/Math/Math.h"
#include "Engine/Platform/Letterbox.h"

union SDL_Event;

namespace Engine {
class App;
}

namespace Engine::Platform {

class Window;

class EventPump {
public:
    EventPump();
    void Poll(App& app, const Window& window, const GameArea& area);
    // True once after the window was shown, exposed or resized: what it showed may be gone.
    bool TakeRedraw() {
        const bool asked = redraw_;
        redraw_ = false;
        return asked;
    }

private:
    void Handle(const SDL_Event& event, App& app, const Window& window, const GameArea& area);
    void PointerDown(Vec2 game, const GameArea& area);
    void PointerMove(Vec2 game, const GameArea& area);
    void PointerUp(Vec2 game, const GameArea& area);

    bool held_ = false;
    bool redraw_ = false;
    bool fingerHeld_ = false;
    int64_t finger_ = 0;
};

}  // namespace Engine::Platform
