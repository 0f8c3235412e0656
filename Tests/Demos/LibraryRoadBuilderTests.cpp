/*
 * Drives the road builder in a real scene, with plain named objects in place of models, and checks
 * what it puts where and when. The fixture turns records into JSON text, hands the builder its
 * data, templates and cameras, and then runs the app past the build delay. After that the tests
 * read the result in two ways: as children of the builder, which show everything it made, and
 * through its board, which shows the piece stored for each cell. Tests that build several boards
 * destroy each builder and step a frame before making the next.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Log/Log.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/App.h"
#include "Engine/Scene/SceneObject.h"
#include "Demos/Road/AStar.h"
#include "Scripts/Board/Grid.h"
#include "Demos/Road/Grids.h"
#include "Demos/Road/JsonHelper.h"

using Engine::SceneObject;
using Engine::Vec3;

namespace {

// The length of one app frame in seconds, used as slack wherever a test waits for or measures a
// time.
constexpr double Step = 1.0 / 60.0;

// The defaults describe a plain cell: not active, and -1 for no element and no direction.
Grids Record(int x, int y, int active = 0, int element = -1, int direction = -1) {
    Grids r;
    r.x = x;
    r.y = y;
    r.active = active;
    r.gridElementValue = element;
    r.directionValue = direction;
    return r;
}

// Every cell of an sx x sy board, row by row.
std::vector<Grids> FullBoard(int sx, int sy) {
    // x runs fastest, so the records come as (0,0), (1,0) and so on. None is active, so a full
    // board has nothing to drop in.
    std::vector<Grids> records;
    for (int y = 0; y < sy; ++y)
        for (int x = 0; x < sx; ++x) records.push_back(Record(x, y));
    return records;
}

// How far the object's yaw is from `degrees`, the short way round.
float YawOff(const SceneObject& o, float degrees) {
    // The difference wraps at a full turn, so a yaw read back as 270 counts as equal to an
    // expected -90.
    return Engine::DeltaAngle(o.GetTransform().EulerAngles().y, degrees);
}

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A builder whose templates make plain objects named after the template (with a Grid where
// the builder expects one, and a body child on the vehicles), and two camera rigs.
class RoadBuilderTest : public ::testing::Test {
protected:
    // The two rigs differ on purpose: the first carries its camera itself, the second on a child,
    // so the builder has to search below the second object to set its size. The app is a member
    // and already exists when this body creates objects.
    RoadBuilderTest() {
        camera1 = SceneObject::Create("Camera1");
        camera1->AddComponent<Engine::Camera>();
        camera2 = SceneObject::Create("Camera2");
        SceneObject::Create("Lens", &camera2->GetTransform())->AddComponent<Engine::Camera>();
    }

    // Returns a function that makes a new object on each call. It keeps only the pointer to the
    // name, so the name must outlive it, as the string literals passed here do.
    static AStar::Template Piece(const char* name, bool withGrid, bool withChild = false) {
        return [name, withGrid, withChild] {
            SceneObject* o = SceneObject::Create(name);
            if (withGrid) o->AddComponent<Grid>();
            if (withChild) SceneObject::Create("Body", &o->GetTransform());
            return o;
        };
    }

    // Makes the builder; its build runs 0.1 s later. Run() gets there.
    AStar* Make(int sx, int sy, const std::vector<Grids>& records) {
        // The records go through their JSON form, so each build also depends on the builder
        // reading that text.
        return MakeFromText(sx, sy, JsonHelper::ToJson(records));
    }
    AStar* MakeFromText(int sx, int sy, std::string grids) {
        auto data = std::make_shared<GridSystemData>();
        data->gridSizeX = sx;
        data->gridSizeY = sy;
        data->grids = std::move(grids);
        // Stays open until the function returns, so the builder is added and receives its data,
        // templates and cameras all within this scope.
        Engine::BuildScope build;
        builder = SceneObject::Create("Builder")->AddComponent<AStar>();
        builder->gridData = data;
        // The four kinds of piece stored on the board carry a Grid; the line, obstacles, cars and
        // figure are only placed. The cars alone have a child, because the builder moves the first
        // child of a vehicle.
        builder->GridObject = Piece("GridObject", true);
        builder->RoadDefault = Piece("RoadDefault", true);
        builder->RoadOther = Piece("RoadOther", true);
        builder->RoadFinish = Piece("RoadFinish", true);
        builder->RoadLine = Piece("RoadLine", false);
        builder->Obstacle1 = Piece("Obstacle1", false);
        builder->Obstacle2 = Piece("Obstacle2", false);
        builder->Car1 = Piece("Car1", false, true);
        builder->Car2 = Piece("Car2", false, true);
        builder->Stickman = Piece("Stickman", false);
        builder->Camera1 = camera1;
        builder->Camera2 = camera2;
        return builder;
    }

    // Half a frame more than the delay, so rounding in the summed frame times cannot leave the run
    // one frame short of the build.
    void Build() { app.RunFor(AStar::BuildDelay + Step / 2); }

    // Looks at direct children only and includes hidden ones, which is how elements still waiting
    // to drop are found. The result keeps the child order, and some tests rely on that being the
    // order of creation.
    std::vector<SceneObject*> Placed(const std::string& name) const {
        std::vector<SceneObject*> out;
        for (Engine::Transform* child : builder->GetTransform().Children())
            if (child->GetSceneObject().Name() == name) out.push_back(&child->GetSceneObject());
        return out;
    }
    std::map<std::string, int> Counts() const {
        std::map<std::string, int> counts;
        for (Engine::Transform* child : builder->GetTransform().Children()) ++counts[child->GetSceneObject().Name()];
        return counts;
    }
    // Null when the board holds nothing at that cell, which tests use to show that a record was
    // not built.
    SceneObject* Cell(int x, int y) const {
        Grid* grid = builder->GridAt(x, y);
        return grid ? &grid->GetSceneObject() : nullptr;
    }

    // First among these members, so it is constructed before the pointers are set. The pointers do
    // not own their objects; the fixture deletes nothing itself.
    Engine::App app;
    SceneObject* camera1 = nullptr;
    SceneObject* camera2 = nullptr;
    AStar* builder = nullptr;
};

}  // namespace

TEST_F(RoadBuilderTest, BuildsOneTenthOfASecondAfterCreation) {
    Make(5, 5, FullBoard(5, 5));
    // The shared instance is set on creation, before any piece exists.
    EXPECT_EQ(AStar::instance.Get(), builder);
    const int buildFrame = 6;  // 0.1 s of 1/60 s frames
    // After five frames the builder is still empty, and the sixth reaches 0.1 s and builds.
    app.StepFrames(buildFrame - 1);
    EXPECT_EQ(builder->GetTransform().ChildCount(), 0);
    app.StepFrames(1);
    EXPECT_GT(builder->GetTransform().ChildCount(), 0);
}

TEST_F(RoadBuilderTest, CamerasFollowTheBoardSize) {
    struct Case {
        int sx, sy;
        bool nearShown;
        Vec3 position;       // of the camera shown
        float farSize;       // orthographic size of the far camera (when shown)
    };
    // Boards whose longer side is 5 or 7 show the near camera, those with 8 or more the far one.
    // The far sizes fit 1.25 times the longer side less one: 6 x 12 gives 1.25 * 11 = 13.75 and 8
    // x 8 gives 1.25 * 7 = 8.75. The 6 x 12 row shows that the height counts as well as the width.
    const Case cases[] = {
        {5, 7, true, {4.42f, 10.38f, -2.54f}, 0},
        {5, 5, true, {2.66f, 6.88f, -0.94f}, 0},
        {10, 8, false, {4.45f, 14.37f, 6.15f}, 11.25f},
        {6, 12, false, {5.35f, 14.37f, 6.15f}, 13.75f},
        {8, 8, false, {3.55f, 14.37f, 6.15f}, 8.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sx << " x " << c.sy);
        // Both are switched on before each case, so what is checked was decided by this builder
        // and not left over from the last.
        camera1->SetActive(true);
        camera2->SetActive(true);
        AStar* made = MakeFromText(c.sx, c.sy, R"({"Items": []})");
        // Called directly, so the camera choice is tested without waiting for the build.
        made->InitializeGrid();
        EXPECT_EQ(camera1->ActiveSelf(), c.nearShown);
        EXPECT_EQ(camera2->ActiveSelf(), !c.nearShown);
        ExpectNear((c.nearShown ? camera1 : camera2)->GetTransform().Position(), c.position);
        if (!c.nearShown)
            EXPECT_FLOAT_EQ(camera2->GetComponentInChildren<Engine::Camera>(true)->orthographicSize, c.farSize);
        // Destroyed and given a frame to go before its delayed build could run into the next case.
        SceneObject::Destroy(&made->GetSceneObject());
        app.StepFrames(1);
    }
}

TEST_F(RoadBuilderTest, FiveByFiveBoardGetsARingWithAnExitLaneAroundNineCells) {
    Make(5, 5, FullBoard(5, 5));
    Build();
    // The 25 cells are 9 inner ones and a ring of 16: 12 straight pieces, 3 corners and the
    // finish. The other 9 straight pieces are the exit lane, which lies off the board, and the
    // line is one more object.
    EXPECT_EQ(Counts(), (std::map<std::string, int>{
                            {"GridObject", 9}, {"RoadDefault", 12 + 9}, {"RoadOther", 3}, {"RoadFinish", 1},
                            {"RoadLine", 1}}));

    struct Piece {
        int x, y;
        const char* name;
        float yaw;
        bool road;
    };
    // One sample for each corner, the middle of each side and the inside. The finish at (0,4)
    // takes the place of the fourth corner and, like the inner cells, is not marked as road.
    const Piece ring[] = {
        {0, 0, "RoadOther", -90, true},  {0, 2, "RoadDefault", 0, true},  {0, 4, "RoadFinish", 0, false},
        {4, 4, "RoadOther", 90, true},   {4, 0, "RoadOther", 180, true},  {4, 2, "RoadDefault", 0, true},
        {2, 0, "RoadDefault", -90, true}, {2, 4, "RoadDefault", -90, true}, {2, 2, "GridObject", 0, false},
    };
    for (const Piece& p : ring) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        SceneObject* cell = Cell(p.x, p.y);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->Name(), p.name);
        EXPECT_NEAR(YawOff(*cell, p.yaw), 0.0f, 1e-3f);
        // A record's y becomes the z of the scene, at one unit per cell.
        ExpectNear(cell->GetTransform().Position(), {float(p.x), 0, float(p.y)});
        const Grid* grid = cell->GetComponent<Grid>();
        EXPECT_EQ(grid->positionX, p.x);
        EXPECT_EQ(grid->positionZ, p.y);
        EXPECT_EQ(grid->road, p.road);
    }
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) EXPECT_NE(Cell(x, y), nullptr) << x << "," << y;

    // The line lies on the finish cell, (0,4), where the lane leaves the board.
    ExpectNear(Placed("RoadLine")[0]->GetTransform().Position(), {0, 0, 4});
    // Lane and ring pieces share a name, so a lane piece is recognized by not being stored in any
    // cell.
    std::vector<float> laneZ;  // the straight pieces that are not on the board
    for (SceneObject* piece : Placed("RoadDefault")) {
        bool stored = false;
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y) stored = stored || Cell(x, y) == piece;
        if (!stored) {
            // Multiplying by (1, 1, 0) drops z, so this checks that the piece stays on x = 0 at
            // ground level; z is collected below.
            ExpectNear(piece->GetTransform().Position() * Vec3(1, 1, 0), Vec3(0.0f));
            EXPECT_NEAR(YawOff(*piece, 0), 0.0f, 1e-3f);
            laneZ.push_back(piece->GetTransform().Position().z);
        }
    }
    // The lane starts one step past the last row, at z = 5, and goes on without gaps for nine
    // pieces. The comparison also fixes their order.
    EXPECT_EQ(laneZ, (std::vector<float>{5, 6, 7, 8, 9, 10, 11, 12, 13}));
}

TEST_F(RoadBuilderTest, ASingleColumnBoardUsesTheFirstColumnsPieces) {
    // With one column, x = 0 is both the first and the last. The finish at the top shows that the
    // rules of the first column win, since the last column would have a corner there.
    Make(1, 4, FullBoard(1, 4));
    Build();
    EXPECT_EQ(Cell(0, 0)->Name(), "RoadOther");
    EXPECT_EQ(Cell(0, 1)->Name(), "RoadDefault");
    EXPECT_EQ(Cell(0, 2)->Name(), "RoadDefault");
    EXPECT_EQ(Cell(0, 3)->Name(), "RoadFinish");
}

TEST_F(RoadBuilderTest, ActiveElementsStandAboveTheirCellFacingTheirDirection) {
    struct Case {
        int element, direction;
        const char* name;
        float yaw;
        float childZ;  // 0: the first child stays where the template put it
    };
    // Directions 0, 1 and 2 turn to 180, 0 and -90; 3 gives 90, and so do values outside that
    // range, such as 7 and -1. A car's body moves along z only when the car is turned sideways, by
    // 1.5 for the first car and 4.5 for the second, and stays put for directions 0 and 1.
    const Case cases[] = {
        {1, 0, "Obstacle1", 180, 0}, {2, 1, "Obstacle2", 0, 0}, {3, 2, "Car1", -90, 1.5f},
        {3, 3, "Car1", 90, 1.5f},    {3, 0, "Car1", 180, 0},     {4, 1, "Car2", 0, 4.5f},
        {4, 7, "Car2", 90, 4.5f},    {5, -1, "Stickman", 90, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + std::to_string(c.direction));
        Make(5, 5, {Record(2, 3, 1, c.element, c.direction)});
        Build();
        std::vector<SceneObject*> placed = Placed(c.name);
        ASSERT_EQ(placed.size(), 1u);
        SceneObject* element = placed[0];
        ExpectNear(element->GetTransform().Position(), {2, AStar::DropHeight, 3});
        EXPECT_NEAR(YawOff(*element, c.yaw), 0.0f, 1e-3f);
        // Obstacles and the figure have no child, so this check applies to the cars alone.
        if (Engine::Transform* body = element->GetTransform().Child(0))
            EXPECT_EQ(body->localPosition, Vec3(0, 0, c.childZ));
        EXPECT_FALSE(element->ActiveSelf()) << "waits hidden for its drop";
        // The cell under an element stays visible while the element waits.
        EXPECT_TRUE(Cell(2, 3)->ActiveSelf());
        SceneObject::Destroy(&builder->GetSceneObject());
        app.StepFrames(1);
    }
}

TEST_F(RoadBuilderTest, AnElementReappearsWithinTheDropWindowAndLandsHalfASecondLater) {
    Make(5, 5, {Record(1, 1, 1, 3, 2)});
    Build();
    SceneObject* car = Placed("Car1")[0];
    // Waiting is timed from the end of the build run. The loop below gives up after one second, so
    // an element that never shows fails the checks instead of hanging the test.
    const double hiddenAt = app.SceneTime();
    while (!car->ActiveSelf() && app.SceneTime() < hiddenAt + 1.0) app.StepFrames(1);
    const double shownAfter = app.SceneTime() - hiddenAt;
    EXPECT_GE(shownAfter, AStar::DropMinWait - 1e-6);
    // A frame of slack, because the element can only appear on a frame boundary.
    EXPECT_LE(shownAfter, AStar::DropMaxWait + Step + 1e-6);

    // Follows the lowest point of the fall. The curve passes its target before settling, so y
    // drops below 0 for a while and then returns to exactly 0.
    float lowest = car->GetTransform().Position().y;
    const double shownAt = app.SceneTime();
    // Two frames beyond the drop time, so the movement has ended when the final height is read.
    while (app.SceneTime() < shownAt + AStar::DropTime + 2 * Step) {
        app.StepFrames(1);
        lowest = std::min(lowest, car->GetTransform().Position().y);
    }
    EXPECT_LT(lowest, 0.0f) << "the fall overshoots (OutBack)";
    EXPECT_FLOAT_EQ(car->GetTransform().Position().y, 0.0f);
}

TEST_F(RoadBuilderTest, WhatDropsInDependsOnActivityAndElement) {
    struct Case {
        const char* name;
        int active, element;
        bool cellHidden;
    };
    // An active record with -1 or an unknown element hides the cell itself, to drop in later.
    // Element 0 differs from both: nothing is placed and the cell stays visible. Without the
    // active flag even a valid car is ignored.
    const Case cases[] = {
        {"inactive record with a car", 0, 3, false},
        {"active without an element key", 1, -1, true},
        {"active with element 0", 1, 0, false},
        {"active with an unknown element", 1, 9, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make(5, 5, {Record(2, 2, c.active, c.element, 1)});
        Build();
        EXPECT_EQ(builder->GetTransform().ChildCount(), 1) << "only the cell itself";
        SceneObject* cell = Cell(2, 2);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->ActiveSelf(), !c.cellHidden);
        // Past the longest possible wait, so a hidden cell must be back whichever delay it got.
        app.RunFor(AStar::DropMaxWait + Step);
        EXPECT_TRUE(cell->ActiveSelf());
        SceneObject::Destroy(&builder->GetSceneObject());
        app.StepFrames(1);
    }
}

TEST_F(RoadBuilderTest, ARecordOutsideTheBoardStopsTheBuildThereAndIsLogged) {
    Engine::Log::Capture log;
    // The build handles records in order: the first is placed, the second has x = 7 on a board 5
    // wide, and the third is never reached although it is valid. The log counts records from 0, so
    // the bad one is record 1.
    Make(5, 5, {Record(1, 1), Record(7, 2), Record(2, 2)});
    Build();
    EXPECT_NE(Cell(1, 1), nullptr);
    EXPECT_EQ(Cell(2, 2), nullptr);
    EXPECT_EQ(builder->GetTransform().ChildCount(), 1);
    EXPECT_EQ(log.Count(Engine::Log::Level::Warning, "record 1 at (7, 2)"), 1);
}

TEST_F(RoadBuilderTest, ALaterRecordForTheSameCellReplacesTheEarlierInTheBoard) {
    Make(5, 5, {Record(2, 2), Record(2, 2)});
    Build();
    std::vector<SceneObject*> cells = Placed("GridObject");
    ASSERT_EQ(cells.size(), 2u);
    // Both objects remain children of the builder, but the board points to the second one.
    EXPECT_EQ(Cell(2, 2), cells[1]);
}

TEST_F(RoadBuilderTest, TextWithoutRecordsBuildsNoCellsButPlacesTheCameras) {
    // Switched off first, so finding it on afterwards proves that the builder chose the camera
    // even though it had no records to build.
    camera1->SetActive(false);
    MakeFromText(5, 5, R"({"Cells": [{"x": 1, "y": 1}]})");
    Build();
    EXPECT_EQ(builder->GetTransform().ChildCount(), 0);
    EXPECT_TRUE(camera1->ActiveSelf());
    EXPECT_FALSE(camera2->ActiveSelf());
}
