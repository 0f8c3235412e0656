/*
 * Checks the active scene's name on each update until a level scene appears, then starts one
 * routine that taps the listed cells in order. The object is persistent, so it survives the scene
 * changes before that level.
 */
#include "Scripts/Debug/ScriptedTaps.h"

#include <string>

#include "Engine/Input/Input.h"
#include "Engine/Log/Log.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/App.h"
#include "Engine/Scene/SceneObject.h"

using namespace Engine;

void ScriptedTaps::OnCreate() { GetSceneObject().MarkPersistent(); }

void ScriptedTaps::OnUpdate() {
    if (started_) return;
    const std::string& scene = App::Current().ActiveScene().Name();
    if (scene.rfind(LevelScenePrefix, 0) != 0) return;
    // Set for good, so later level scenes do not replay the list.
    started_ = true;
    StartRoutine(Play());
}

Routine ScriptedTaps::Play() {
    co_await WaitSeconds{FirstTapAt};
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) co_await WaitSeconds{gap};
        Camera* camera = Camera::Main();
        // Without a camera the remaining taps are dropped, not retried.
        if (!camera) {
            Log::Warning("scripted taps: no camera to tap through");
            co_return;
        }
        const auto& cell = cells[i];
        const Vec3 screen = camera->WorldToScreenPoint({static_cast<float>(cell.x), 0.0f, static_cast<float>(cell.z)});
        Input::InjectTap({screen.x, screen.y});
        Log::Info("scripted tap {} of {} on {},{}", i + 1, cells.size(), cell.x, cell.z);
    }
}
