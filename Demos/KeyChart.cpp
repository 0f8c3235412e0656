/*
 * Lays out a grid of key cells, two per value, and points an orthographic camera straight down at
 * the middle of it. ScreenPointOf computes the same layout in pixels without looking at the scene,
 * so a change to the positions or the camera in BuildKeyChart has to be made there too.
 */
#include "Demos/KeyChart.h"

#include <fmt/format.h>

#include "Engine/Render/Camera.h"
#include "Engine/Scene/SceneObject.h"
#include "Scenes/Art/Art.h"
#include "Scenes/Art/Parts.h"

namespace Art {

namespace {

using Engine::Vec3;

// Middle of the two columns: 1.6 / 2 = 0.8.
constexpr float CentreX = KeyChart::ColumnGap / 2;
// Middle of the rows: values 0 to 10 span 10 gaps of 1, which gives 5.
constexpr float CentreZ = (PaletteSize - 1) * KeyChart::RowGap / 2;
constexpr float CameraHeight = 40.0f;
constexpr float PassiveDepth = -0.25f;  // where a blocked key sinks to on the board

}  // namespace

// Height is subtracted because z grows up the screen while pixels grow down. For value 5, blocked,
// in 540 x 1170: ppu = 1170 / 12.4 = 94.35, so x = 270 + 0.8 * 94.35 = 345.5 and y = 585.
Engine::Vec2 KeyChart::ScreenPointOf(int value, bool blocked, int width, int height) {
    const float ppu = PixelsPerUnit(height);
    const float x = blocked ? ColumnGap : 0.0f;
    const float z = value * RowGap;
    return {width / 2.0f + (x - CentreX) * ppu, height / 2.0f - (z - CentreZ) * ppu};
}

void BuildKeyChart() {
    Engine::SceneObject* root = Parts::Child(nullptr, "KeyChart");
    for (int v = 0; v < PaletteSize; ++v) {
        for (bool blocked : {false, true}) {
            const float x = blocked ? KeyChart::ColumnGap : 0.0f;
            Engine::SceneObject* cell = Parts::Child(root, fmt::format("Cell {} {}", v, blocked ? "blocked" : "free"),
                                                     {x, 0, v * KeyChart::RowGap});
            MakeFloorVisual(cell, blocked, v);
            MakeBoardBase(cell);
            KeyVisual key = MakeKeyVisual(Parts::Child(cell, "Key", {0, blocked ? PassiveDepth : 0.0f, 0}), v, blocked);
            key.valueText->text.clear();
        }
    }
    MakeSceneLight(nullptr);
    MakeGround(nullptr, {CentreX, 0, CentreZ});

    Engine::SceneObject* cameraObject = Parts::Child(nullptr, "Main Camera", {CentreX, CameraHeight, CentreZ}, {90, 0, 0});
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    DressCamera(*camera);
    // Set after DressCamera, so that these projection values are the ones that hold.
    camera->orthographic = true;
    // Half the visible height, the same constant PixelsPerUnit divides by; any other value here
    // would shift the sampled points off the keys.
    camera->orthographicSize = KeyChart::ViewHalfHeight;
    camera->farClip = CameraHeight * 3;
}

}  // namespace Art
