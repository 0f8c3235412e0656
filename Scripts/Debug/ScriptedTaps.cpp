/*
 * Parses a list of cells and taps them once per session. OnUpdate waits for the first scene whose
 * name starts with the level prefix, then starts Play, which projects each cell through the main
 * camera and injects a tap at that screen point.
 */
#include "Scripts/Debug/ScriptedTaps.h"

#include <charconv>
#include <string>

#include "Engine/Input/Input.h"
#include "Engine/Log/Log.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/App.h"
#include "Engine/Scene/SceneObject.h"

using namespace Engine;

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

std::optional<int> Number(std::string_view s) {
    s = Trim(s);
    int value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars stops at the first character it cannot use, so the end check is what rejects
    // "6x". A minus sign is read; a plus sign is not.
    if (s.empty() || error != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::vector<std::pair<int, int>>> ScriptedTaps::Parse(std::string_view text) {
    std::vector<std::pair<int, int>> out;
    // A trailing semicolon is accepted and blank text gives an empty list, but "6,16;;7,16" fails
    // because its middle item has no comma.
    while (!Trim(text).empty()) {
        const size_t semicolon = text.find(';');
        const std::string_view item = text.substr(0, semicolon);
        const size_t comma = item.find(',');
        if (comma == std::string_view::npos) return std::nullopt;
        const auto x = Number(item.substr(0, comma)), z = Number(item.substr(comma + 1));
        if (!x || !z) return std::nullopt;
        out.emplace_back(*x, *z);
        if (semicolon == std::string_view::npos) break;
        text.remove_prefix(semicolon + 1);
    }
    return out;
}

void ScriptedTaps::OnCreate() { GetSceneObject().MarkPersistent(); }

void ScriptedTaps::OnUpdate() {
    if (started_) return;
    const std::string& scene = App::Current().ActiveScene().Name();
    if (scene.rfind(LevelScenePrefix, 0) != 0) return;
    // The object persists across scenes, so without this flag each frame would start another Play.
    started_ = true;
    StartRoutine(Play());
}

Routine ScriptedTaps::Play() {
    co_await WaitSeconds{FirstTapAt};
    for (size_t i = 0; i < cells.size(); ++i) {
        // With the default gap the taps fall at about 0.6, 1.6 and 2.6 s.
        if (i > 0) co_await WaitSeconds{gap};
        Camera* camera = Camera::Main();
        if (!camera) {
            Log::Warning("scripted taps: no camera to tap through");
            co_return;
        }
        const auto& cell = cells[i];
        const Vec3 screen = camera->WorldToScreenPoint({static_cast<float>(cell.first), 0.0f, static_cast<float>(cell.second)});
        Input::InjectTap({screen.x, screen.y});
    }
}
