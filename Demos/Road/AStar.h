#pragma once
// The road-grid builder: 0.1 s after it is created it turns its level (`gridData`) into a board
// of a road-and-vehicle style, as children of its own scene object: a ring road around the
// board with an exit lane at column 0 of the last row, board cells inside, and obstacles, cars
// and figures that drop onto their cells.
//
//   auto* builder = SceneObject::Create("Road")->AddComponent<AStar>();
//   builder->gridData = std::make_shared<GridSystemData>(*GridSystemData::Load(path));
//   builder->RoadDefault = [] { return MakeRoadPiece(); };   // each template makes one object
//   ...                                                       // 0.1 s later: InitializeGrid()
//
// Record x is the column and world x, record y the row and world z. The board (`allGrid`,
// indexed [x][y]) holds the `Grid` of every ring piece and inner cell; nothing else in the game
// reads it.
#include <memory>
#include <random>
#include <vector>

#include "Engine/Math/Math.h"
#include "Engine/Routine/Routine.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"
#include "Engine/Scene/SceneObject.h"
#include "Scripts/Board/Grid.h"
#include "Demos/Road/GridSystemData.h"
#include "Scripts/Board/ObjectTemplate.h"

struct Grids;

class AStar : public Engine::Component {
public:
    using Template = ObjectTemplate;

    static constexpr float BuildDelay = 0.1f;
    static constexpr int ExitLaneLength = 9;       // lane pieces beyond the exit
    static constexpr float DropHeight = 5.0f;      // elements start this high
    static constexpr float DropMinWait = 0.25f;
    static constexpr float DropMaxWait = 0.75f;
    static constexpr float DropTime = 0.5f;
    static constexpr float Car1SideOffset = 1.5f;  // first child's local z when facing sideways
    static constexpr float Car2Offset = 4.5f;      // first child's local z, always

    Template GridObject;
    Template RoadDefault;
    Template RoadOther;
    Template RoadFinish;
    Template RoadLine;
    Template Obstacle1;
    Template Obstacle2;
    Template Car1;
    Template Car2;
    Template Stickman;
    Engine::Ref<Engine::SceneObject> Camera1;
    Engine::Ref<Engine::SceneObject> Camera2;  // carries the camera whose size the build sets

    std::vector<std::vector<Engine::Ref<Grid>>> allGrid;  // [x][y]
    static inline Engine::Ref<AStar> instance;
    std::shared_ptr<const GridSystemData> gridData;

    // The build: cameras, then one piece per record in order. A record outside the board stops
    // the build there (logged); what was placed before it stays.
    void InitializeGrid();
    // Hides g, waits 0.25 to 0.75 s, shows it and drops it to height 0.
    Engine::Routine AnimationTiming(Engine::Ref<Engine::SceneObject> g);

    // The board cell at (x, y), or nullptr outside the board or where nothing was stored.
    Grid* GridAt(int x, int y) const;

protected:
    void OnCreate() override;

private:
    Engine::Routine Build();
    void PlaceCameras(int sx, int sy);
    // Places one record's piece; false when the record lies outside the board.
    bool PlaceRecord(const Grids& record, int sx, int sy);
    // Places an active inner cell's element; returns what drops in (the element, or the cell
    // itself for values without one), or nullptr for no element.
    Engine::SceneObject* PlaceElement(const Grids& record, Engine::SceneObject& cell);
    Engine::SceneObject* Place(const Template& piece, Engine::Vec3 position, float yaw);
    void Store(Engine::SceneObject* piece, int x, int y, bool road);

    std::minstd_rand _random{0x5eedu};
};
