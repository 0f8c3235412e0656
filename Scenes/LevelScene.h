#pragma once
// Builds a level scene from its level file, every component's fields set: the managers,
// the board cells and their keys, the merge row, the goal stands, the safe box, the light, a
// camera that frames it all in portrait, and the tutorial when the level names one.
//
//   app.AddScene("Level 1", LevelScene::Builder(*LoadLevelFile(path)));
//   { BuildScope build; LevelScene::Build(level); }   // in tests: into the active scene
//
// Cell (x, z) stands at world (x, 0, z); the merge row lies at z = 18.88, the goals and the
// safe box beyond it.
#include "Engine/Math/Math.h"
#include "Engine/Scene/Scene.h"
#include "Scenes/LevelData.h"

namespace Engine {
class Camera;
}

class LevelScene {
public:
    static constexpr float GoalZ = 21.4f;
    static constexpr float GoalSpacing = 1.9f;
    static constexpr float SafeZ = 23.9f;
    static constexpr float RowCentreX = 6.5f;
    static constexpr float SelectRadius = 0.3f;
    static constexpr float CameraDistance = 60.0f;
    // Screen share kept free for the interface above and below the play area, and at the sides.
    // The top holds the pills, the bundle dots and their line.
    static constexpr float TopMargin = 0.145f;
    static constexpr float BottomMargin = 0.05f;
    static constexpr float SideMargin = 0.4f;

    static void Build(const LevelData& level);
    static Engine::SceneBuilder Builder(LevelData level);

    // Points the camera down at the play area and sizes it so `min`..`max` (world bounds of
    // what must be seen) fit the screen's aspect, leaving the interface margins free.
    static void FrameCamera(Engine::Camera& camera, Engine::Vec3 min, Engine::Vec3 max, float sideMargin = SideMargin);
};
