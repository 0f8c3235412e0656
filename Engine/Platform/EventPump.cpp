/*
 * Drains SDL's event queue and turns it into the engine's input, focus and quit calls. Mouse and
 * finger share one pointer: held_ says a press is under way, and fingerHeld_ with finger_ says
 * which finger owns it. Positions go from window to game coordinates before the Pointer methods
 * decide whether they count. Window events that may have spoiled the picture set redraw_.
 */
#include "Engine/Platform/EventPump.h"

#include <SDL.h>

#include <optional>

#include "Engine/Input/Input.h"
#include "Engine/Platform/Window.h"
#include "Engine/Scene/App.h"

namespace Engine::Platform {

namespace {

// Keys are matched by the character of the current layout, not by their place on the keyboard. A
// key not listed gives nullopt, and the caller drops it.
std::optional<Key> KeyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_SPACE: return Key::Space;
        case SDLK_a: return Key::A;
        case SDLK_s: return Key::S;
        case SDLK_w: return Key::W;
        case SDLK_q: return Key::Q;
        case SDLK_d: return Key::D;
        case SDLK_F1: return Key::F1;
        default: return std::nullopt;
    }
}

}  // namespace

EventPump::EventPump() {
    // Fingers arrive as finger events only; the mouse copies SDL would make of them are dropped.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The other direction as well: a mouse click must not come back as a finger, or one press
    // would arrive twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

void EventPump::Poll(App& app, const Window& window, const GameArea& area) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event, app, window, area);
}

// A press outside the game area leaves held_ false, so its release is ignored too and the game
// never sees half a click.
void EventPump::PointerDown(Vec2 game, const GameArea& area) {
    if (held_ || !InsideGameArea(game, area)) return;
    held_ = true;
    Input::InjectPointerDown(game);
}

// A drag that leaves the game area goes on along its edge, while a mere hover outside is not
// reported.
void EventPump::PointerMove(Vec2 game, const GameArea& area) {
    if (held_) Input::InjectPointerMove(ClampToGameArea(game, area));
    else if (InsideGameArea(game, area)) Input::InjectPointerMove(game);
}

// The release is clamped rather than dropped, so a press the game has seen also ends when the
// pointer is let go over a bar.
void EventPump::PointerUp(Vec2 game, const GameArea& area) {
    if (!held_) return;
    held_ = false;
    Input::InjectPointerUp(ClampToGameArea(game, area));
}

void EventPump::Handle(const SDL_Event& e, App& app, const Window& window, const GameArea& area) {
    const Vec2 windowSize = window.WindowSize(), drawableSize = window.DrawableSize();
    auto fromWindow = [&](float x, float y) { return WindowToGame({x, y}, windowSize, drawableSize, area); };
    // Finger positions come as fractions of the window.
    auto fromFinger = [&](const SDL_TouchFingerEvent& f) { return fromWindow(f.x * windowSize.x, f.y * windowSize.y); };

    switch (e.type) {
        case SDL_QUIT:
            app.RequestQuit();
            break;
        case SDL_WINDOWEVENT:
            // A window that gains or loses focus may have been drawn over by the desktop: the
            // next frame is drawn whole, as after an exposure.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) app.SetFocus(true), redraw_ = true;
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) app.SetFocus(false), redraw_ = true;
            else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                     e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESTORED)
                redraw_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            // While a finger owns the pointer the mouse is ignored, so its button can neither
            // start a second press nor end the finger's.
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && !fingerHeld_)
                PointerDown(fromWindow(e.button.x, e.button.y), area);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && !fingerHeld_)
                PointerUp(fromWindow(e.button.x, e.button.y), area);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID && !fingerHeld_) PointerMove(fromWindow(e.motion.x, e.motion.y), area);
            break;
        case SDL_FINGERDOWN:
            // Only the first press counts: a second finger, or a finger landing while the mouse
            // button is down, is passed over until the pointer is free.
            if (!held_) {
                fingerHeld_ = true;
                finger_ = e.tfinger.fingerId;
                PointerDown(fromFinger(e.tfinger), area);
                // PointerDown reports a refusal only through held_. Without this reset the mouse
                // would stay shut out until that finger lifted.
                if (!held_) fingerHeld_ = false;  // landed on a bar
            }
            break;
        case SDL_FINGERMOTION:
            if (fingerHeld_ && e.tfinger.fingerId == finger_) PointerMove(fromFinger(e.tfinger), area);
            break;
        case SDL_FINGERUP:
            if (fingerHeld_ && e.tfinger.fingerId == finger_) {
                PointerUp(fromFinger(e.tfinger), area);
                fingerHeld_ = false;
            }
            break;
        case SDL_KEYDOWN:
            // Auto-repeat is dropped before anything else, so holding F11 toggles fullscreen once
            // and a held key reaches the game as one press.
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_F11) window.ToggleFullscreen();
            // Esc leaves fullscreen before it reaches the game (where it opens or closes menus).
            else if (e.key.keysym.sym == SDLK_ESCAPE && window.Fullscreen()) window.ToggleFullscreen();
            else if (auto key = KeyOf(e.key.keysym.sym)) Input::InjectKey(*key);
            break;
        case SDL_TEXTINPUT:
            Input::InjectText(e.text.text);
            break;
        default:
            break;
    }
}

}  // namespace Engine::Platform
