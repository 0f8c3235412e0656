/*
 * Loads the level data of the road demo and builds the scene around it: sun, ground, two camera
 * rigs and the AStar component that receives the level. The road pieces, obstacles and vehicles
 * are not placed here; the builder gets one factory per template and each call of a factory
 * creates a new object. The factories capture meshes and materials by value as shared pointers, so
 * these outlive FitRoadTemplates and are shared by the pieces made from them. LoadRoadLevel runs
 * first, and its result, null included, is handed to BuildRoadDemo.
 */
#include "Demos/RoadDemoScene.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "Engine/Log/Log.h"
#include "Engine/Math/Color.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshFactory.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Scene/App.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Services/Resources.h"
#include "Demos/Road/AStar.h"
#include "Scripts/Board/Grid.h"
#include "Demos/Road/GridSystemData.h"

namespace Strongbox {

namespace {

using namespace Engine;

constexpr const char* DefaultRoadLevel = "RoadLevels/road_demo.json";

// The road demo's template objects and rigs, made in code.

namespace RoadColors {
constexpr Color Sky = Color::FromHex(0x9fd3e6ff);
constexpr Color Grass = Color::FromHex(0x7cc46aff);
constexpr Color Asphalt = Color::FromHex(0x3d4250ff);
constexpr Color Exit = Color::FromHex(0x5a6274ff);
constexpr Color Marking = Color::FromHex(0xf4f1eaff);
constexpr Color Tile = Color::FromHex(0xd9dde4ff);
constexpr Color Cone = Color::FromHex(0xf07a2dff);
constexpr Color Crate = Color::FromHex(0xb07a45ff);
constexpr Color Car = Color::FromHex(0xd64545ff);
constexpr Color Bus = Color::FromHex(0xf2c230ff);
constexpr Color Glass = Color::FromHex(0x2b3147ff);
constexpr Color Figure = Color::FromHex(0x3a7bd5ff);
constexpr Color Skin = Color::FromHex(0xf2c6a0ff);
}  // namespace RoadColors

MaterialPtr Lit(Color color) { return Material::Make("Lit", color); }

// A scene object drawing `mesh`, at `position` under `parent` (or a root when none).
SceneObject* Model(const char* name, Transform* parent, std::shared_ptr<Mesh> mesh, MaterialPtr material,
                   Vec3 position = Vec3(0.0f)) {
    SceneObject* o = SceneObject::Create(name, parent);
    // Relative to the parent, so the offsets in the templates below are measured from the piece's
    // root and move with it.
    o->GetTransform().localPosition = position;
    auto* renderer = o->AddComponent<MeshRenderer>();
    renderer->mesh = std::move(mesh);
    renderer->SetSharedMaterials({std::move(material)});
    return o;
}

// A board piece: a model on a root that carries the board cell.
SceneObject* CellPiece(const char* name, std::shared_ptr<Mesh> mesh, MaterialPtr material, Vec3 position) {
    // The offset goes on the child, which leaves the root's own transform free for placing the
    // piece on a cell.
    SceneObject* root = SceneObject::Create(name);
    SceneObject* body = Model("Surface", &root->GetTransform(), std::move(mesh), std::move(material), position);
    auto* grid = root->AddComponent<Grid>();
    grid->gridState = GridStates::Key;
    // The Grid sits on the root but refers to the child's renderer, so the lookup has to come
    // after Model has added that renderer.
    grid->meshRenderer = body->GetComponent<MeshRenderer>();
    grid->childSceneObject = body;
    return root;
}

// The template objects of the road builder, made from simple shapes. Road pieces are drawn for
// yaw 0: a straight piece runs along z, a corner joins +x and -z.
void FitRoadTemplates(AStar& builder) {
    const auto slab = MeshFactory::Box({1.0f, 0.1f, 1.0f});
    const auto dash = MeshFactory::Box({0.08f, 0.02f, 0.5f});
    const auto arm = MeshFactory::Box({0.08f, 0.02f, 0.54f});
    const auto bar = MeshFactory::Box({0.9f, 0.03f, 0.16f});
    // At 0.92 wide, tiles on neighbouring unit cells leave a gap of 0.08 between them, while the
    // 1.0 slabs of the road join without a seam.
    const auto tile = MeshFactory::RoundedBox({0.92f, 0.16f, 0.92f}, 0.04f, 3);
    const auto cone = MeshFactory::Cone(0.28f, 0.6f, 16);
    const auto crate = MeshFactory::RoundedBox({0.7f, 0.7f, 0.7f}, 0.05f, 2);
    const auto carBody = MeshFactory::RoundedBox({0.78f, 0.42f, 1.8f}, 0.12f, 3);
    const auto carCabin = MeshFactory::RoundedBox({0.66f, 0.32f, 0.9f}, 0.1f, 3);
    const auto busBody = MeshFactory::RoundedBox({0.84f, 0.78f, 2.8f}, 0.12f, 3);
    const auto busWindows = MeshFactory::Box({0.86f, 0.22f, 2.5f});
    const auto torso = MeshFactory::Cylinder(0.13f, 0.5f, 12);
    const auto head = MeshFactory::Sphere(0.15f, 12);
    const auto shoulders = MeshFactory::RoundedBox({0.5f, 0.12f, 0.16f}, 0.05f, 2);
    // One material per colour is made here, outside the lambdas, so that repeated factory calls
    // reuse it instead of making a new one for each piece.
    const MaterialPtr asphalt = Lit(RoadColors::Asphalt), exitMat = Lit(RoadColors::Exit),
                      marking = Lit(RoadColors::Marking), tileMat = Lit(RoadColors::Tile),
                      coneMat = Lit(RoadColors::Cone), crateMat = Lit(RoadColors::Crate),
                      carMat = Lit(RoadColors::Car), busMat = Lit(RoadColors::Bus), glass = Lit(RoadColors::Glass),
                      figure = Lit(RoadColors::Figure), skin = Lit(RoadColors::Skin);
    // Half the slab's thickness of 0.1 down, which puts the road surface at y = 0. The tile below
    // does the same with 0.16 and -0.08.
    const Vec3 slabCentre{0, -0.05f, 0};

    builder.GridObject = [=] { return CellPiece("GridObject", tile, tileMat, {0, -0.08f, 0}); };
    builder.RoadDefault = [=] {
        SceneObject* o = CellPiece("RoadDefault", slab, asphalt, slabCentre);
        // The dash is 0.02 thick and centred at 0.01, so it lies on the road surface rather than
        // inside it.
        Model("Dash", &o->GetTransform(), dash, marking, {0, 0.01f, 0});
        return o;
    };
    builder.RoadOther = [=] {
        SceneObject* o = CellPiece("RoadOther", slab, asphalt, slabCentre);
        // Each arm is 0.54 long and centred 0.23 from the middle, so it spans -0.04 to 0.5: out to
        // the cell's edge, and past the centre by half the arm's width of 0.08. The two arms
        // therefore meet in a filled square corner.
        SceneObject* east = Model("Arm", &o->GetTransform(), arm, marking, {0.23f, 0.01f, 0});
        // The arm mesh is long in z; the quarter turn lays it along x.
        east->GetTransform().SetLocalEulerAngles({0, 90, 0});
        Model("Arm", &o->GetTransform(), arm, marking, {0, 0.01f, -0.23f});
        return o;
    };
    builder.RoadFinish = [=] { return CellPiece("RoadFinish", slab, exitMat, slabCentre); };
    // A bar 0.16 deep centred at z = 0.4 covers 0.32 to 0.48, just inside the +z edge of a unit
    // cell. Its underside is at y = 0.005, clear of the road surface.
    builder.RoadLine = [=] { return Model("RoadLine", nullptr, bar, marking, {0, 0.02f, 0.4f}); };
    builder.Obstacle1 = [=] {
        SceneObject* o = SceneObject::Create("Obstacle1");
        // Lifted by half the cone's height of 0.6, as the crate below is by half of 0.7, so that
        // both stand on y = 0.
        Model("Cone", &o->GetTransform(), cone, coneMat, {0, 0.3f, 0});
        return o;
    };
    builder.Obstacle2 = [=] {
        SceneObject* o = SceneObject::Create("Obstacle2");
        Model("Crate", &o->GetTransform(), crate, crateMat, {0, 0.35f, 0});
        return o;
    };
    // The builder moves a vehicle's first child along z; the body below it makes up for that,
    // so a car covers its own cell and the one ahead, a bus two ahead.
    builder.Car1 = [=] {
        SceneObject* o = SceneObject::Create("Car1");
        SceneObject* pivot = SceneObject::Create("Pivot", &o->GetTransform());
        pivot->GetTransform().localPosition = {0, 0, AStar::Car1SideOffset};
        // The pivot's offset is subtracted again, so the body's centre ends at z = 0.5 whatever
        // Car1SideOffset is. With a length of 1.8 it spans -0.4 to 1.4, which is this cell and the
        // next with a margin of 0.1 at both ends.
        SceneObject* body = Model("Body", &pivot->GetTransform(), carBody, carMat, {0, 0.3f, 0.5f - AStar::Car1SideOffset});
        // A child of the body, so its offsets add to the body's: its centre is at y = 0.6 and z =
        // 0.35.
        Model("Cabin", &body->GetTransform(), carCabin, glass, {0, 0.3f, -0.15f});
        return o;
    };
    builder.Car2 = [=] {
        SceneObject* o = SceneObject::Create("Car2");
        SceneObject* pivot = SceneObject::Create("Pivot", &o->GetTransform());
        // Unlike the car's, this pivot starts at 0, so the body's centre reaches z = 1.0 only once
        // the pivot has been moved by Car2Offset. At 2.8 long it then spans -0.4 to 2.4, three
        // cells. A change to the offset must keep both sides in step.
        SceneObject* body = Model("Body", &pivot->GetTransform(), busBody, busMat, {0, 0.45f, 1.0f - AStar::Car2Offset});
        // The window band is 0.86 wide against the body's 0.84, so it stands out by 0.01 on each
        // side and is not hidden in the body.
        Model("Windows", &body->GetTransform(), busWindows, glass, {0, 0.14f, 0});
        return o;
    };
    builder.Stickman = [=] {
        SceneObject* o = SceneObject::Create("Stickman");
        Model("Torso", &o->GetTransform(), torso, figure, {0, 0.3f, 0});
        Model("Shoulders", &o->GetTransform(), shoulders, figure, {0, 0.52f, 0});
        // The head's radius is 0.15, so its lowest point is at 0.55, exactly the top of the torso
        // (0.3 plus half of 0.5).
        Model("Head", &o->GetTransform(), head, skin, {0, 0.7f, 0});
        return o;
    };
}

SceneObject* CameraRig(const char* name, bool orthographic, Vec3 euler) {
    SceneObject* rig = SceneObject::Create(name);
    rig->GetTransform().SetEulerAngles(euler);
    auto* camera = rig->AddComponent<Camera>();
    camera->orthographic = orthographic;
    // Both rigs share the field of view and the sky; they differ in projection and angle. No
    // position is set, as the builder decides it.
    camera->fieldOfView = 80.0f;
    camera->backgroundColor = RoadColors::Sky;
    return rig;
}

}  // namespace

std::shared_ptr<const GridSystemData> LoadRoadLevel(const std::string& path) {
    std::string error;
    std::optional<GridSystemData> level;
    // A given path is tried alone: if it fails to load, the shipped level is not used in its
    // place.
    if (!path.empty()) {
        level = GridSystemData::Load(path, &error);
    } else if (auto text = Resources::ReadText(DefaultRoadLevel)) {
        level = GridSystemData::FromJson(*text, &error);
    } else {
        // No parser has run in this branch, so the message for the log is made here.
        error = std::string("cannot read ") + DefaultRoadLevel;
    }
    if (!level) {
        Log::Error("road-demo: no level data ({}); the road stays empty", error);
        return nullptr;
    }
    return std::make_shared<const GridSystemData>(std::move(*level));
}

void BuildRoadDemo(Scene&, std::shared_ptr<const GridSystemData> level) {
    SceneObject* sun = SceneObject::Create("Sun");
    sun->GetTransform().SetEulerAngles({55, -35, 0});
    sun->AddComponent<Light>();
    // Slightly under the slabs' underside at -0.1, so the two surfaces do not coincide and
    // flicker. The tiles reach down to -0.16 and so stand a little way into the ground.
    Model("Ground", nullptr, MeshFactory::Plane(60, 60), Lit(RoadColors::Grass), {4, -0.12f, 8});

    // The near rig looks down the board from behind it; the far one straight down (+z up the
    // screen). The builder places both and shows the one that fits the board.
    SceneObject* nearRig = CameraRig("Camera1", false, {62, -16, 0});
    SceneObject* farRig = CameraRig("Camera2", true, {90, 0, 0});
    farRig->SetActive(false);

    auto* builder = SceneObject::Create("RoadBuilder")->AddComponent<AStar>();
    // The level, cameras and templates are set after AddComponent has returned, so anything the
    // component runs while being added cannot see them yet.
    builder->gridData = std::move(level);
    builder->Camera1 = nearRig;
    builder->Camera2 = farRig;
    FitRoadTemplates(*builder);
}


}  // namespace Strongbox
