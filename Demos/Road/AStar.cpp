/*
 * Turns a level's cell records into a board of road pieces, cells and obstacles under this
 * component's object. After a short delay InitializeGrid decodes the records, sizes allGrid, sets
 * the cameras and passes the records in order to PlaceRecord. That method chooses the piece from
 * the cell's position: road on the border, a board cell inside, which may also carry an element.
 * Place makes and positions pieces from the templates, Store enters them in allGrid, and
 * AnimationTiming later drops the elements in.
 */
#include "Demos/Road/AStar.h"

#include <algorithm>

#include "Engine/Log/Log.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Transform.h"
#include "Engine/Tween/Tween.h"
#include "Demos/Road/DirectionOption.h"
#include "Demos/Road/Grids.h"
#include "Demos/Road/JsonHelper.h"

using Engine::SceneObject;
using Engine::Vec3;

namespace {

// Yaw of the ring pieces, in degrees about the vertical axis.
constexpr float StraightYaw = 0.0f;
constexpr float AcrossYaw = -90.0f;  // straight pieces of the first and last rows
// Corner yaws for (0, 0), (last, last) and (last, 0). The fourth corner, column 0 of the last row,
// is the exit and has no corner piece.
constexpr float CornerYawOrigin = -90.0f;
constexpr float CornerYawFarEnd = 90.0f;
constexpr float CornerYawNearEnd = 180.0f;

// Element values of a record.
constexpr int NoElement = 0;
constexpr int Obstacle1Element = 1;
constexpr int Obstacle2Element = 2;
constexpr int Car1Element = 3;
constexpr int Car2Element = 4;
constexpr int StickmanElement = 5;

// An element faces against its direction value: up looks back down the board.
float ElementYaw(int directionValue) {
    // Right shares the default branch with values outside the enum, so an unknown direction gives
    // a yaw of 90.
    switch (directionValue) {
        case static_cast<int>(DirectionOption::Up): return 180.0f;
        case static_cast<int>(DirectionOption::Down): return 0.0f;
        case static_cast<int>(DirectionOption::Left): return -90.0f;
        default: return 90.0f;
    }
}

bool FacesSideways(int directionValue) {
    return directionValue == static_cast<int>(DirectionOption::Left) ||
           directionValue == static_cast<int>(DirectionOption::Right);
}

// Overwrites the child's whole local position, so its x and y become 0. The vehicle's root stays
// centred on its cell, and the offset turns with the vehicle's yaw. A vehicle without children is
// left alone.
void ShiftFirstChild(SceneObject& vehicle, float z) {
    if (Engine::Transform* child = vehicle.GetTransform().Child(0)) child->localPosition = {0.0f, 0.0f, z};
}

}  // namespace

void AStar::OnCreate() {
    // The builder created last wins.
    instance = this;
    StartRoutine(Build());
}

Engine::Routine AStar::Build() {
    // Gives the code that adds this component time to fill in gridData, the templates and the
    // cameras.
    co_await Engine::WaitSeconds{BuildDelay};
    InitializeGrid();
}

void AStar::InitializeGrid() {
    if (!gridData) {
        Engine::Log::Warning("Road builder '{}' has no level data; nothing is built", Name());
        return;
    }
    const int sx = gridData->gridSizeX;
    const int sy = gridData->gridSizeY;
    const std::vector<Grids> records = JsonHelper::FromJson<Grids>(gridData->grids);
    // A negative side would become a huge size as a size_t, and GridSystemData::FromJson bounds
    // the sides only from above. Clamped to 0, the board is empty and PlaceRecord turns down the
    // first record.
    allGrid.assign(std::max(sx, 0), std::vector<Engine::Ref<Grid>>(std::max(sy, 0)));
    PlaceCameras(sx, sy);
    for (size_t i = 0; i < records.size(); ++i) {
        if (!PlaceRecord(records[i], sx, sy)) {
            Engine::Log::Warning("Road level record {} at ({}, {}) lies outside the {} x {} board; the build stops there",
                                 i, records[i].x, records[i].y, sx, sy);
            return;
        }
    }
}

// Small boards get the near camera, moved back as the board grows; boards of 8 rows and more
// get the far one, whose view widens with the larger side.
void AStar::PlaceCameras(int sx, int sy) {
    SceneObject* near = Camera1.Get();
    SceneObject* far = Camera2.Get();
    // The row count alone picks the camera: a board of 12 columns and 5 rows still uses the near
    // one.
    if (sy < 8) {
        const float a = 7.0f - sy;
        if (near) {
            // With 7 rows a is 0 and the camera stands at (4.42, 10.38, -2.54); with 5 rows a is
            // 2, giving (2.66, 6.88, -0.94).
            near->GetTransform().SetPosition({4.42f - 0.88f * a, 10.38f - 1.75f * a, 0.8f * a - 2.54f});
            near->SetActive(true);
        }
        if (far) far->SetActive(false);
        return;
    }
    // Zero or negative here, since sy is at least 8. A 10 x 8 board gives a = -2: x becomes 4.45
    // and the orthographic size 11.25, against 3.55 and 8.75 for 8 x 8.
    const float a = 8.0f - std::max(sx, sy);
    if (far) {
        far->GetTransform().SetPosition({3.55f - 0.45f * a, 14.37f, 6.15f});
        if (auto* camera = far->GetComponentInChildren<Engine::Camera>(true)) camera->orthographicSize = 8.75f - 1.25f * a;
    }
    if (near) near->SetActive(false);
    if (far) far->SetActive(true);
}

bool AStar::PlaceRecord(const Grids& r, int sx, int sy) {
    const int x = r.x;
    const int y = r.y;
    if (x < 0 || x >= sx || y < 0 || y >= sy) return false;
    const int X1 = sx - 1;
    const int Y1 = sy - 1;
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    SceneObject* dropped = nullptr;
    {
        // One build per record: the pieces' creation steps run once they stand where they
        // belong and the board cells know their coordinates.
        Engine::BuildScope build;
        // Corners are tested before edges, because a corner also satisfies the edge conditions. On
        // a 5 x 5 board (0, 4) is the exit, (0, 0), (4, 4) and (4, 0) are corners, (2, 0) is an
        // across piece and (2, 2) an inner cell.
        if (x == 0 && y == Y1) {
            // The exit: its marking on top and the lane running on beyond the board.
            SceneObject* exit = Place(RoadFinish, {0, 0, fy}, StraightYaw);
            Place(RoadLine, {0, 0, fy}, StraightYaw);
            // Starts one step past the last row: with 5 rows the nine pieces stand at z 5 to 13.
            // They lie outside allGrid and are not stored.
            for (int j = 0; j < ExitLaneLength; ++j)
                Place(RoadDefault, {0, 0, static_cast<float>(sy + j)}, StraightYaw);
            Store(exit, x, y, false);
        } else if (x == 0 && y == 0) {
            Store(Place(RoadOther, {0, 0, 0}, CornerYawOrigin), x, y, true);
        } else if (x == 0) {
            Store(Place(RoadDefault, {0, 0, fy}, StraightYaw), x, y, true);
        } else if (x == X1 && y == Y1) {
            Store(Place(RoadOther, {fx, 0, fy}, CornerYawFarEnd), x, y, true);
        } else if (x == X1 && y == 0) {
            Store(Place(RoadOther, {fx, 0, 0}, CornerYawNearEnd), x, y, true);
        } else if (x == X1) {
            Store(Place(RoadDefault, {fx, 0, fy}, StraightYaw), x, y, true);
        } else if (y == 0 || y == Y1) {
            Store(Place(RoadDefault, {fx, 0, fy}, AcrossYaw), x, y, true);
        } else {
            SceneObject* cell = Place(GridObject, {fx, 0, fy}, StraightYaw);
            Store(cell, x, y, false);
            // Elements are read for inner cells alone; on the ring a record's active flag and
            // element value have no effect.
            if (cell && r.active == 1) dropped = PlaceElement(r, *cell);
        }
    }
    // Started after the build scope has closed, so the object's creation steps are done before the
    // routine hides it.
    if (dropped) StartRoutine(AnimationTiming(dropped));
    return true;
}

SceneObject* AStar::PlaceElement(const Grids& r, SceneObject& cell) {
    const float yaw = ElementYaw(r.directionValue);
    const Vec3 above{static_cast<float>(r.x), DropHeight, static_cast<float>(r.y)};
    switch (r.gridElementValue) {
        case NoElement: return nullptr;
        case Obstacle1Element: return Place(Obstacle1, above, yaw);
        case Obstacle2Element: return Place(Obstacle2, above, yaw);
        case Car1Element: {
            // Place may return nothing when the template is empty, hence the check before the
            // child is shifted.
            SceneObject* car = Place(Car1, above, yaw);
            if (car && FacesSideways(r.directionValue)) ShiftFirstChild(*car, Car1SideOffset);
            return car;
        }
        case Car2Element: {
            SceneObject* car = Place(Car2, above, yaw);
            if (car) ShiftFirstChild(*car, Car2Offset);
            return car;
        }
        case StickmanElement: return Place(Stickman, above, yaw);
        default: return &cell;  // no element of its own: the cell itself drops in
    }
}

SceneObject* AStar::Place(const Template& piece, Vec3 position, float yaw) {
    if (!piece) return nullptr;
    SceneObject* o = piece();
    if (!o) return nullptr;
    Engine::Transform& t = o->GetTransform();
    // Parented first, then moved, so the position set next is the final one and the builder's own
    // placement does not shift the piece.
    t.SetParent(&GetTransform(), false);
    t.SetPosition(position);
    t.SetEulerAngles({0.0f, yaw, 0.0f});
    return o;
}

// Relies on PlaceRecord's bounds check, as allGrid is indexed unchecked. A missing piece, or one
// without a Grid, leaves the entry null. A second record for the same cell replaces the entry,
// while the earlier piece stays in the scene.
void AStar::Store(SceneObject* piece, int x, int y, bool road) {
    Grid* grid = piece ? piece->GetComponent<Grid>() : nullptr;
    if (grid) {
        grid->positionX = x;
        grid->positionZ = y;
        if (road) grid->road = true;
    }
    allGrid[x][y] = grid;
}

Engine::Routine AStar::AnimationTiming(Engine::Ref<SceneObject> g) {
    if (!g) co_return;
    g->SetActive(false);
    // The generator has a fixed seed, so the same level drops in with the same waits on each run.
    std::uniform_real_distribution<float> wait(DropMinWait, DropMaxWait);
    co_await Engine::WaitSeconds{wait(_random)};
    // The object may have been destroyed during the wait.
    if (!g) co_return;
    g->SetActive(true);
    // OutBack overshoots its target, so the piece dips slightly below height 0 before it settles.
    Engine::Tweens::MoveY(g->GetTransform(), 0.0f, DropTime).SetEase(Engine::Ease::OutBack);
}

Grid* AStar::GridAt(int x, int y) const {
    // The column is checked before allGrid[x] is read for its row count, so this order must stay.
    if (x < 0 || y < 0 || x >= static_cast<int>(allGrid.size()) || y >= static_cast<int>(allGrid[x].size()))
        return nullptr;
    return allGrid[x][y].Get();
}
