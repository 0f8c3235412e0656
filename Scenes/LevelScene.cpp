#include "Scenes/LevelScene.h"

#include <algorithm>
#include <map>
#include <string>

#include <fmt/format.h>

#include "Engine/Audio/Audio.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/TextMesh.h"
#include "Engine/Render/TrailRenderer.h"
#include "Engine/Scene/App.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Scenes/LevelLook.h"
#include "Scripts/Board/GameLayers.h"
#include "Scripts/Board/Grid.h"
#include "Scripts/Board/GridManager.h"
#include "Scripts/Flow/LevelManager.h"
#include "Scripts/Flow/TutorialController.h"
#include "Scripts/Gameplay/GoalController.h"
#include "Scripts/Gameplay/GoalSystem.h"
#include "Scripts/Gameplay/Key.h"
#include "Scripts/Input/SelectionManager.h"
#include "Scripts/Services/AudioManager.h"
#include "Scripts/Services/VibrationManager.h"
#include "Scripts/UI/UIManager.h"

using Engine::Color;
using Engine::MaterialPtr;
using Engine::MeshRenderer;
using Engine::ParticleSystem;
using Engine::Quat;
using Engine::SceneObject;
using Engine::Transform;
using Engine::Vec3;

namespace {

constexpr float TileDepth = 0.2f;
constexpr float KeyTextHeight = 0.62f;
constexpr float KeyTextSize = 0.3f;
constexpr float GoalLockHeight = 1.0f;
constexpr float SafeHeight = 3.2f;
constexpr float SafeDepth = 2.0f;
constexpr float DoorWidth = 3.2f;
constexpr float DoorHeight = 2.5f;
constexpr float DoorGap = 0.18f;  // between the safe's front and the closed door
constexpr float FrameWidth = 0.2f;
constexpr Vec3 FirstWaypoint{0.0f, 2.6f, -0.9f};
constexpr Vec3 SecondWaypoint{0.0f, GoalLockHeight - 0.1f, -0.42f};
constexpr Color TextColor = Color::White();
constexpr Color TextOutline{0.05f, 0.05f, 0.1f, 0.85f};

SceneObject* Make(const std::string& name, Transform* parent = nullptr, Vec3 localPosition = Vec3(0.0f)) {
    SceneObject* o = SceneObject::Create(name, parent);
    o->GetTransform().localPosition = localPosition;
    return o;
}

MeshRenderer* Visual(SceneObject* o, const std::shared_ptr<Engine::Mesh>& mesh, std::vector<MaterialPtr> materials) {
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->SetSharedMaterials(std::move(materials));
    return r;
}

Engine::TextMesh* Label(SceneObject* o, float size, Quat facing) {
    o->GetTransform().localRotation = facing;
    auto* text = o->AddComponent<Engine::TextMesh>();
    text->size = size;
    text->color = TextColor;
    text->outlineColor = TextOutline;
    return text;
}

ParticleSystem* Burst(SceneObject* o, int count, Color color, float speed, float lifetime) {
    auto* p = o->AddComponent<ParticleSystem>();
    p->burstCount = count;
    p->startColor = color;
    p->startSpeed = speed;
    p->startLifetime = lifetime;
    p->duration = 0.1f;
    return p;
}

// What the camera turns to: text faces it wherever it stands.
Quat CameraFacing() { return Engine::QuatFromEuler({LevelScene::CameraPitch, 0, 0}); }

class SceneLayout {
public:
    explicit SceneLayout(const LevelData& level) : level_(level), look_(LevelLook::Get()) {}

    void Build() {
        Managers();
        Board();
        MergeRow();
        Goals();
        SafeBox();
        Scenery();
        if (level_.tutorial) Tutorial();
    }

private:
    void Managers() {
        auto* grid = Make("GridManager")->AddComponent<GridManager>();
        grid->gridMaxX = level_.columns;
        grid->gridMaxY = level_.rows;
        Make("LevelManager")->AddComponent<LevelManager>();
        Make("UIManager")->AddComponent<UIManager>();
        Make("VibrationManager")->AddComponent<VibrationManager>();
        Sounds(Make("AudioManager"));
        auto* selection = Make("SelectionManager")->AddComponent<SelectionManager>();
        selection->gridLayer = Engine::LayerBit(GameLayers::Cells);
        selection->selectRadius = LevelScene::SelectRadius;
        goals_ = Make("GoalController")->AddComponent<GoalController>();
        goals_->colorScriptable = look_.palette;
        goals_->targetColors = level_.goals;
    }

    void Sounds(SceneObject* o) {
        auto* audio = o->AddComponent<AudioManager>();
        audio->audioSource = o->AddComponent<Engine::AudioSource>();
        using Engine::AudioClip;
        audio->clickSound = AudioClip::Tone("click", 880.0f, 0.06f, 0.4f);
        audio->mergeSound = AudioClip::Tone("merge", 660.0f, 0.25f, 0.5f);
        audio->unlockLock = AudioClip::Tone("unlock", 520.0f, 0.2f, 0.5f);
        audio->winScreenSound = AudioClip::Tone("win", 784.0f, 0.6f, 0.5f);
        audio->failScreenSound = AudioClip::Tone("fail", 196.0f, 0.5f, 0.5f);
        audio->lockDisappear = AudioClip::Tone("lockDisappear", 440.0f, 0.15f, 0.4f);
        audio->coinOnCorrect = AudioClip::Tone("coin", 1046.0f, 0.1f, 0.4f);
    }

    // --- Board ---

    void Board() {
        Transform* board = &Make("Board")->GetTransform();
        for (const LevelCell& c : level_.cells) {
            Grid* cell = Cell(c, board);
            cells_[{c.x, c.z}] = cell;
            if (c.key) KeyOn(cell, *c.key);
        }
    }

    Grid* Cell(const LevelCell& c, Transform* board) {
        SceneObject* o = Make(fmt::format("Cell {},{}", c.x, c.z), board, {float(c.x), 0.0f, float(c.z)});
        o->layer = GameLayers::Cells;
        auto* grid = o->AddComponent<Grid>();
        grid->gridState = c.state;
        grid->positionX = c.x;
        grid->positionZ = c.z;
        auto* box = o->AddComponent<Engine::BoxCollider>();
        box->size = {1.0f, TileDepth, 1.0f};
        box->center = {0.0f, -TileDepth / 2, 0.0f};

        SceneObject* tile = Make("Tile", &o->GetTransform());
        grid->childSceneObject = tile;
        switch (c.state) {
            case GridStates::Key:
                grid->meshRenderer = Visual(Make("Mesh", &tile->GetTransform(), {0, -TileDepth / 2, 0}), look_.tile,
                                            {look_.floor[(c.x + c.z) % 2]});
                break;
            case GridStates::Empty:
                grid->meshRenderer = Visual(Make("Mesh", &tile->GetTransform(), {0, -0.1f, 0}), look_.block,
                                            {look_.emptyCell});
                break;
            case GridStates::Clear:
                grid->meshRenderer = Visual(Make("Mesh", &tile->GetTransform(), {0, -TileDepth / 2 - 0.04f, 0}),
                                            look_.tile, {look_.clearCell});
                break;
            case GridStates::None: break;  // a hole in the board
        }
        return grid;
    }

    void KeyOn(Grid* cell, int value) {
        SceneObject* o = Make("Key", &cell->GetTransform());
        auto* key = o->AddComponent<Key>();
        const ColorOptions& entry = look_.palette->colorOptions[value];
        std::vector<MaterialPtr> materials(Key::MaterialSlotCount, look_.keyShadowShell);
        materials[Key::BodySlot] = entry.normalMaterial;
        for (int slot : Key::RingSlots) materials[slot] = entry.circleMaterial;
        int shell = 0;
        for (int slot : Key::OutlineSlots) materials[slot] = look_.keyOutline[shell++];
        key->_meshRenderer = Visual(o, look_.key, std::move(materials));

        auto* trail = o->AddComponent<Engine::TrailRenderer>();
        trail->time = 0.22f;
        trail->startWidth = 0.36f;
        trail->emitting = false;  // until the key is taken (GoalController::AddKey)
        key->trailRenderer = trail;
        key->valueText = Label(Make("Value", &o->GetTransform(), {0, KeyTextHeight, -0.05f}), KeyTextSize,
                               CameraFacing());
        key->mergeEffect = Burst(Make("MergeEffect", &o->GetTransform(), {0, 0.3f, 0}), 26, entry.color, 3.5f, 0.55f);
        key->colorScriptable = look_.palette;
        key->keyValue = value;
        key->valueText->text = std::to_string(value);
        key->triggerGrid = cell;
        cell->triggerKey = key;
    }

    // --- Merge row ---

    void MergeRow() {
        Transform* row = &Make("MergeRow")->GetTransform();
        auto* tray = Visual(Make("Tray", row, {LevelScene::RowCentreX, -0.12f, GoalController::RowZ}), look_.rowBase,
                            {look_.rowBaseMaterial});
        tray->GetTransform().localScale = {static_cast<float>(level_.mergeSlots) + 0.3f, 1.0f, 1.0f};
        for (int i = 0; i < GoalController::MaxMergeSlots; ++i) {
            SceneObject* o = Make(fmt::format("Slot {}", i), row);
            o->layer = GameLayers::Cells;
            auto* slot = o->AddComponent<Grid>();
            slot->forwardGrid = true;
            slot->gridState = GridStates::Key;
            slot->positionX = i;
            auto* box = o->AddComponent<Engine::BoxCollider>();
            box->size = {1.0f, TileDepth, 1.0f};
            box->center = {0.0f, -TileDepth / 2, 0.0f};
            SceneObject* pad = Make("Pad", &o->GetTransform());
            slot->childSceneObject = pad;
            slot->meshRenderer = Visual(Make("Mesh", &pad->GetTransform(), {0, -0.06f, 0}), look_.slotPad, {look_.slot});
            goals_->mergeAllGrid.emplace_back(slot);
        }
        goals_->SetMergeAreaValue(level_.mergeSlots);
    }

    // --- Goals ---

    void Goals() {
        Transform* root = &Make("Goals")->GetTransform();
        const int count = static_cast<int>(level_.goals.size());
        for (int i = 0; i < count; ++i) {
            const float x = LevelScene::RowCentreX + (static_cast<float>(i) - (count - 1) / 2.0f) * LevelScene::GoalSpacing;
            goals_->allGoal.emplace_back(GoalStand(i, level_.goals[i], root, {x, 0.0f, LevelScene::GoalZ}));
        }
    }

    GoalSystem* GoalStand(int index, int value, Transform* root, Vec3 position) {
        SceneObject* o = Make(fmt::format("Goal {}", index), root, position);
        auto* goal = o->AddComponent<GoalSystem>();
        Visual(Make("Stand", &o->GetTransform(), {0, 0.15f, 0}), look_.goalBase, {look_.goalBaseMaterial});

        SceneObject* lock = Make("Lock", &o->GetTransform(), {0, GoalLockHeight, 0});
        const ColorOptions& entry = look_.palette->colorOptions[value];
        goal->meshRenderer = Visual(lock, look_.lockBody, {entry.normalMaterial});
        SceneObject* shackle = Make("Shackle", &lock->GetTransform(), {0, 0.42f, 0});
        Visual(Make("Mesh", &shackle->GetTransform()), look_.shackle, {look_.shackleMaterial})
            ->GetTransform()
            .localRotation = Engine::QuatFromEuler({90, 0, 0});
        goal->targetText = Label(Make("Value", &lock->GetTransform(), {0, 0.05f, -0.3f}), 0.42f, CameraFacing());
        goal->closeEffect = Burst(Make("CloseEffect", &o->GetTransform(), {0, GoalLockHeight, -0.3f}), 32,
                                  Color::White(), 4.0f, 0.7f);

        goal->firstTransform = Make("First", &o->GetTransform(), FirstWaypoint);
        goal->secondTransform = Make("Second", &o->GetTransform(), SecondWaypoint);
        goal->childObject = lock;
        goal->lockObject = shackle;
        goal->targetLevel = value;
        goal->active = true;
        goal->checkFinish = false;
        goal->checkFinishStart = false;
        return goal;
    }

    // --- Safe box ---

    void SafeBox() {
        Transform* safe = &Make("SafeBox", nullptr, {LevelScene::RowCentreX, 0.0f, LevelScene::SafeZ})->GetTransform();
        const float front = -SafeDepth / 2;
        const float centre = SafeHeight / 2;
        Visual(Make("Body", safe, {0, centre, 0}), look_.safeBody, {look_.safeMaterial});
        // Behind the door: a dark inside with gold bars, framed so the closed door sits flush.
        Box("Inside", safe, {0, centre, front - 0.005f}, {DoorWidth - 0.2f, DoorHeight - 0.2f, 0.01f}, look_.safeInside);
        for (int i = 0; i < 3; ++i)
            Box("Gold", safe, {(i - 1) * 0.8f, centre - DoorHeight / 2 + 0.3f, front - DoorGap / 2},
                {0.7f, 0.3f, DoorGap - 0.04f}, look_.gold);
        Box("Gold", safe, {0, centre - DoorHeight / 2 + 0.6f, front - DoorGap / 2}, {0.7f, 0.3f, DoorGap - 0.04f},
            look_.gold);
        const float frameX = DoorWidth / 2 + FrameWidth / 2, frameY = DoorHeight / 2 + FrameWidth / 2;
        for (float side : {-1.0f, 1.0f}) {
            Box("Frame", safe, {side * frameX, centre, front - DoorGap / 2}, {FrameWidth, DoorHeight + 2 * FrameWidth, DoorGap},
                look_.safeMaterial);
            Box("Frame", safe, {0, centre + side * frameY, front - DoorGap / 2}, {DoorWidth, FrameWidth, DoorGap},
                look_.safeMaterial);
        }
        // The door hangs on its left edge and swings open towards the camera.
        SceneObject* door = Make("Door", safe, {-DoorWidth / 2, centre, front - DoorGap});
        Visual(Make("Panel", &door->GetTransform(), {DoorWidth / 2, 0, -0.11f}), look_.safeDoor, {look_.doorMaterial});
        SceneObject* dial = Make("Dial", &door->GetTransform(), {DoorWidth / 2, 0, -0.3f});
        Visual(Make("Mesh", &dial->GetTransform()), look_.dial, {look_.dialMaterial})->GetTransform().localRotation =
            Engine::QuatFromEuler({90, 0, 0});
        Box("Handle", &dial->GetTransform(), {0, 0.25f, -0.1f}, {0.12f, 0.5f, 0.08f}, look_.safeMaterial);
        goals_->safeBoxDoor = door;
        goals_->safeBoxRotate = dial;
        auto* effect = Burst(Make("Effect", safe, {0, centre, front - 0.5f}), 70,
                             Color::FromHex(0xf7d154ff), 6.0f, 1.1f);
        effect->spreadAngle = 70.0f;
        effect->direction = {0, 0.6f, -0.8f};
        goals_->safeBoxEffect = effect;
    }

    void Box(const char* name, Transform* parent, Vec3 position, Vec3 size, const MaterialPtr& material) {
        Visual(Make(name, parent, position), look_.unitBox, {material})->GetTransform().localScale = size;
    }

    // --- Light, ground and camera ---

    void Scenery() {
        SceneObject* sun = Make("Directional Light");
        sun->GetTransform().localRotation = Engine::QuatFromEuler({52, -28, 0});
        auto* light = sun->AddComponent<Engine::Light>();
        light->intensity = 1.05f;
        light->shadows = Engine::ShadowMode::Soft;

        auto* ground = Visual(Make("Ground", nullptr, {LevelScene::RowCentreX, -0.45f, 12.0f}), look_.unitBox,
                              {look_.groundMaterial});
        ground->GetTransform().localScale = {60.0f, 0.5f, 70.0f};
        ground->castShadows = false;

        int minX = level_.columns, maxX = 0, minZ = LevelData::LastPlayedRow;
        for (const LevelCell& c : level_.cells) {
            minX = std::min(minX, c.x);
            maxX = std::max(maxX, c.x);
            minZ = std::min(minZ, c.z);
        }
        const float halfWidth = std::max({LevelScene::RowCentreX - (minX - 0.5f), (maxX + 0.5f) - LevelScene::RowCentreX,
                                          LevelScene::GoalSpacing * 2.0f});
        SceneObject* cameraObject = Make("Main Camera");
        cameraObject->tag = "MainCamera";
        auto* camera = cameraObject->AddComponent<Engine::Camera>();
        camera->backgroundColor = Color::FromHex(0x1d2230ff);
        LevelScene::FrameCamera(*camera, {LevelScene::RowCentreX - halfWidth, 0.0f, minZ - 0.5f},
                                {LevelScene::RowCentreX + halfWidth, SafeHeight, LevelScene::SafeZ + SafeDepth / 2});
    }

    // --- Tutorial ---

    void Tutorial() {
        SceneObject* canvas = Make("TutorialCanvas");
        canvas->AddComponent<Engine::Canvas>()->sortingOrder = 10;
        SceneObject* hand = Make("Hand", &canvas->GetTransform());
        auto* rect = hand->AddComponent<Engine::RectTransform>();
        rect->sizeDelta = {110.0f, 150.0f};
        rect->pivot = {0.35f, 1.0f};  // the fingertip
        auto* image = hand->AddComponent<Engine::Image>();
        image->color = Color(1.0f, 0.93f, 0.82f, 0.95f);
        image->raycastTarget = false;  // the hand never takes the press meant for the board

        auto* tutorial = Make("TutorialController")->AddComponent<TutorialController>();
        tutorial->handObject = hand;
        Grid* steps[LevelData::TutorialSteps] = {};
        for (int i = 0; i < LevelData::TutorialSteps; ++i) steps[i] = CellAt((*level_.tutorial)[i]);
        tutorial->first = steps[0];
        tutorial->second = steps[1];
        tutorial->third = steps[2];
        tutorial->four = steps[3];
    }

    Grid* CellAt(GridPosition p) const {
        auto it = cells_.find({p.x, p.z});
        return it == cells_.end() ? nullptr : it->second;
    }

    const LevelData& level_;
    const LevelLook& look_;
    GoalController* goals_ = nullptr;
    std::map<std::pair<int, int>, Grid*> cells_;
};

}  // namespace

void LevelScene::Build(const LevelData& level) { SceneLayout(level).Build(); }

Engine::SceneBuilder LevelScene::Builder(LevelData level) {
    return [level = std::move(level)](Engine::Scene&) { Build(level); };
}

void LevelScene::FrameCamera(Engine::Camera& camera, Vec3 min, Vec3 max) {
    const Quat rotation = Engine::QuatFromEuler({CameraPitch, 0, 0});
    const Vec3 up = rotation * Vec3(0, 1, 0);
    const Vec3 forward = rotation * Vec3(0, 0, 1);

    // The screen-vertical extent of the bounds' corners.
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner{(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
        const float v = glm::dot(corner, up);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    const float aspect = camera.Aspect();
    const float usable = 1.0f - TopMargin - BottomMargin;
    const float halfWidth = (max.x - min.x) / 2 + SideMargin;
    const float size = std::max((high - low) / (2 * usable), halfWidth / aspect);
    // Centre the bounds in the band between the margins.
    const float centreV = (low + high) / 2 - (BottomMargin - TopMargin) * size;
    const Vec3 centre{(min.x + max.x) / 2, 0.0f, 0.0f};

    camera.orthographic = true;
    camera.orthographicSize = size;
    camera.farClip = CameraDistance * 3;
    Transform& t = camera.GetTransform();
    t.localRotation = rotation;
    t.localPosition = centre + up * centreV - forward * CameraDistance;
}
