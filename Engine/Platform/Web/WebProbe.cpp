// What the browser test asks the running page, as a player's eyes would find it: where a board
// cell or a named interface element is on the page (CSS pixels, origin top left), and what a
// named text shows, and how far the scene's clock has run. The test then touches that place like
// a finger does.
//
//   Module.ccall('strongbox_probe_object', 'number', ['string'], ['NextButton'])  // 1: found
//   [Module._strongbox_probe_x(), Module._strongbox_probe_y()]                    // its centre
//   Module.ccall('strongbox_probe_text', 'string', ['string'], ['CoinText'])       // "15"
#include <emscripten.h>

#include <string>

#include "Engine/Platform/Web/WebProbe.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/App.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"

namespace Engine::Platform {

namespace {

ProbeView view;
Vec2 found;

// A game-area pixel (origin bottom left) on the page.
int Answer(Vec2 game) {
    if (view.drawable.x <= 0 || view.drawable.y <= 0) return 0;
    const Vec2 drawable{view.area.x + game.x, view.drawable.y - (view.area.y + game.y)};
    found = drawable * view.page / view.drawable;
    return 1;
}

}  // namespace

void SetProbeView(const ProbeView& shown) { view = shown; }

}  // namespace Engine::Platform

using namespace Engine;

extern "C" {

// The centre of board cell (x, z): cells stand at world (x, 0, z).
EMSCRIPTEN_KEEPALIVE int strongbox_probe_cell(int x, int z) {
    Camera* camera = Camera::Main();
    if (!camera) return 0;
    const Vec3 p = camera->WorldToScreenPoint({float(x), 0.0f, float(z)});
    return Platform::Answer({p.x, p.y});
}

// The centre of the first active object of that name: its rect for an interface element, else
// its place in the world.
EMSCRIPTEN_KEEPALIVE int strongbox_probe_object(const char* name) {
    SceneObject* object = SceneObject::Find(name);
    if (!object || !object->ActiveInHierarchy()) return 0;
    if (auto* rect = object->GetComponent<RectTransform>()) {
        Vec3 corners[4];
        rect->WorldCorners(corners);
        return Platform::Answer({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    }
    Camera* camera = Camera::Main();
    if (!camera) return 0;
    const Vec3 p = camera->WorldToScreenPoint(object->GetTransform().Position());
    return Platform::Answer({p.x, p.y});
}

// Seconds of game time since the shown scene began: a slow page's clock runs behind the wall's
// (each frame counts at most 0.1 s), and a picture is compared at a moment of the game.
EMSCRIPTEN_KEEPALIVE double strongbox_probe_scene_time() { return App::Current().SceneTime(); }

EMSCRIPTEN_KEEPALIVE float strongbox_probe_x() { return Platform::found.x; }
EMSCRIPTEN_KEEPALIVE float strongbox_probe_y() { return Platform::found.y; }

// The text an active object of that name (or its first text below it) shows; "" when none.
EMSCRIPTEN_KEEPALIVE const char* strongbox_probe_text(const char* name) {
    static std::string text;
    text.clear();
    SceneObject* object = SceneObject::Find(name);
    if (object && object->ActiveInHierarchy())
        if (auto* shown = object->GetComponentInChildren<Text>()) text = shown->text;
    return text.c_str();
}

}  // extern "C"
