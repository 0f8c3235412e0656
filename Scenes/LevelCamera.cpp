#include "Scenes/LevelCamera.h"

#include <algorithm>
#include <cmath>

#include "Engine/Render/Camera.h"
#include "Engine/Render/Light.h"
#include "Engine/Scene/SceneObject.h"
#include "Scripts/Services/CameraAdjuster.h"
#include "Scripts/Services/CameraController.h"
#include "Scripts/Services/CameraNoise.h"
#include "Scripts/Services/SceneLight.h"
#include "Scenes/Art/GoalVisual.h"
#include "Scenes/Art/KeyVisual.h"
#include "Scenes/Art/Meshes.h"

namespace LevelCamera {

using namespace Engine;

Framing FramingFor(int columns) {
    Framing f;
    if (columns >= WideBoardColumns) {
        f.sideMargin = WideSideMargin;
        f.propScale = WidePropScale;
    }
    return f;
}

// A key and its number must be their shares of what the screen shows across.
Pieces PiecesFor(float viewWidth) {
    Pieces p;
    p.keyScale = std::clamp(KeyScreenShare * viewWidth / ::Art::KeyWidth, 1.0f, MaxKeyScale);
    const float foreshortened = ::Art::KeyTextSize * p.keyScale * std::sin(::Art::CameraPitch * Deg2Rad);
    p.numberScale = std::clamp(NumberScreenShare * viewWidth / foreshortened, 1.0f, MaxNumberScale);
    return p;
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
