#include "Scenes/LevelCamera.h"

#include <algorithm>

#include "Engine/Render/Camera.h"
#include "Engine/Render/Light.h"
#include "Engine/Scene/SceneObject.h"
#include "Scripts/Services/CameraAdjuster.h"
#include "Scripts/Services/CameraController.h"
#include "Scripts/Services/CameraNoise.h"
#include "Scripts/Services/SceneLight.h"
#include "Scenes/Art/Meshes.h"

namespace LevelCamera {

using namespace Engine;

Framing FramingFor(int columns) {
    Framing f;
    if (columns < WideBoardColumns) return f;
    f.sideMargin = WideSideMargin;
    f.propScale = WidePropScale;
    // The view is the board's width and its margins; a key must be its share of that.
    const float viewWidth = static_cast<float>(columns) + 2.0f * f.sideMargin;
    f.keyScale = std::clamp(KeyScreenShare * viewWidth / ::Art::KeyWidth, 1.0f, MaxKeyScale);
    return f;
}

void Dress(Scene& scene) {
    if (SceneObject* o = scene.FindObject("Main Camera"))
        if (auto* camera = o->GetComponent<Camera>()) {
            // The builder framed the board for this screen; told at the base shape, the fit at
            // start gives that same size back (and a screen that changed shape meanwhile its own).
            auto* fit = o->AddComponent<CameraAdjuster>();
            const float a = camera->Aspect();
            fit->baseOrthographicSize = camera->orthographicSize * (a / fit->baseAspectRatio) * (a / fit->baseAspectRatio);
            auto* noise = o->AddComponent<CameraNoise>();
            noise->amplitude = ShakeAmplitude;
            noise->frequency = ShakeFrequency;
            o->AddComponent<CameraController>();
        }
    if (SceneObject* o = scene.FindObject("Directional Light"))
        if (auto* light = o->GetComponent<Light>()) o->AddComponent<SceneLight>()->light = light;
}

}  // namespace LevelCamera
