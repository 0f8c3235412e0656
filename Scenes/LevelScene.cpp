/*
 * Turns level data into scene objects: the managers are created and pointed at one another, then
 * cells with keys, merge row, goal stands and safe are built around the pointers SceneLayout
 * holds. Managers run first, since the later steps hand those pointers on. Board must precede
 * Scenery, which scales the keys collected there, and Tutorial, which looks up the cells recorded
 * there. The layout object lasts for one build call; what remains is the scene objects and the
 * pointers stored in their components. FrameCamera stands apart and works from a box of world
 * bounds alone.
 */
#include "Scenes/LevelScene.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "Engine/Audio/Audio.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/TrailRenderer.h"
#include "Engine/Scene/App.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Scenes/Art/Art.h"
#include "Scenes/Art/ColorScriptable.h"
#include "Scenes/Art/LockDoneLook.h"
#include "Scenes/LevelCamera.h"
#include "Scripts/Board/GameLayers.h"
#include "Scripts/Board/Grid.h"
#include "Scripts/Board/GridManager.h"
#include "Scripts/Flow/LevelManager.h"
#include "Scripts/Flow/TutorialController.h"
#include "Scripts/Gameplay/GoalController.h"
#include "Scripts/Gameplay/GoalSystem.h"
#include "Scripts/Gameplay/Key.h"
#include "Scripts/Gameplay/LevelStatus.h"
#include "Scripts/Input/SelectionManager.h"
#include "Scripts/Services/AudioManager.h"
#include "Scripts/Services/MusicPlayer.h"
#include "Scripts/Services/VibrationManager.h"
#include "Scripts/UI/UIManager.h"

using Engine::Color;
using Engine::Quat;
using Engine::SceneObject;
using Engine::Transform;
using Engine::Vec3;

namespace {

// Thickness of the collider under a cell or slot. The box is centred half of this below the
// object, so it spans y -0.2 to 0 and its top face is level with the object's origin.
constexpr float TileDepth = 0.2f;
constexpr float GroundCentreZ = 14.0f;  // the ground's lit middle, under the board's front half
constexpr float GoalHalfWidth = 0.55f;   // a goal stand's pedestal, from its middle
constexpr float RowTrayMargin = 0.15f;   // the tray past the row's outer slots

SceneObject* Make(const std::string& name, Transform* parent = nullptr, Vec3 localPosition = Vec3(0.0f)) {
    SceneObject* o = SceneObject::Create(name, parent);
    o->GetTransform().localPosition = localPosition;
    return o;
}

class SceneLayout {
public:
    // Keeps a reference to the level, so the level must outlive the layout. The framing is settled
    // here, from the board's width, because the goals, the safe and the camera each read it later.
    explicit SceneLayout(const LevelData& level)
        : level_(level), colorScriptable_(Art::ColorScriptable()), framing_(LevelCamera::FramingFor(ColumnsSpanned(level))) {}

    void Build() {
        Managers();
        Board();
        MergeRow();
        Goals();
        SafeBox();
        Scenery();
        // The test is needed: Tutorial dereferences the optional without checking it again.
        if (level_.tutorial) Tutorial();
    }

private:
    void Managers() {
        // The status comes first because LevelManager takes it in its constructor, and UIManager,
        // the selection, the goals and the cells are handed it afterwards.
        status_ = Make("LevelStatus")->AddComponent<LevelStatus>();
        grid_ = Make("GridManager")->AddComponent<GridManager>();
        grid_->gridMaxX = level_.columns;
        grid_->gridMaxY = level_.rows;
        auto* levels = Make("LevelManager")->AddComponent<LevelManager>(*status_);
        auto* ui = Make("UIManager")->AddComponent<UIManager>();
        ui->levelManager = levels;
        ui->Listen(*status_);
        Make("VibrationManager")->AddComponent<VibrationManager>();
        Sounds(Make("AudioManager"));
        selection_ = Make("SelectionManager")->AddComponent<SelectionManager>();
        // The merge row's slots are put on this same layer, so the mask covers them as well as the
        // board's cells.
        selection_->gridLayer = Engine::LayerBit(GameLayers::Cells);
        selection_->selectRadius = LevelScene::SelectRadius;
        selection_->levelStatus = status_;
        goals_ = Make("GoalController")->AddComponent<GoalController>();
        goals_->colorScriptable = colorScriptable_;
        goals_->targetColors = level_.goals;
        goals_->levelStatus = status_;
        // Who asks whom along a tap's road: the cells, the board, the row and the selection.
        goals_->gridManager = grid_;
        // Goals, board and selection point at each other in both directions, so these links can be
        // made only once the three components exist.
        goals_->selectionManager = selection_;
        grid_->goalController = goals_;
        selection_->goalController = goals_;
    }

    void Sounds(SceneObject* o) {
        auto* audio = o->AddComponent<AudioManager>();
        audio->audioSource = o->AddComponent<Engine::AudioSource>();
        o->AddComponent<MusicPlayer>();  // idles when the start-up one plays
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
            // Recorded by position for CellAt. Should two level cells share x and z, both objects
            // are built and the map keeps the later one.
            cells_[{c.x, c.z}] = cell;
            if (c.key) KeyOn(cell, *c.key);
        }
    }

    // Puts the rules, the collider and the look of one cell on a single object. A gap gets the
    // same Grid and collider as its neighbours; it differs in its state, its visual and the lack
    // of a base.
    Grid* Cell(const LevelCell& c, Transform* board) {
        SceneObject* o = Make(fmt::format("Cell {},{}", c.x, c.z), board, {float(c.x), 0.0f, float(c.z)});
        o->layer = GameLayers::Cells;
        auto* grid = o->AddComponent<Grid>();
        grid->gridState = c.state;
        grid->positionX = c.x;
        grid->positionZ = c.z;
        grid->levelStatus = status_;
        grid->gridManager = grid_;
        grid->goalController = goals_;
        grid->selectionManager = selection_;
        auto* box = o->AddComponent<Engine::BoxCollider>();
        box->size = {1.0f, TileDepth, 1.0f};
        box->center = {0.0f, -TileDepth / 2, 0.0f};

        Art::CellVisual look;
        switch (c.state) {
            case GridStates::Key: look = Art::MakeFloorVisual(o, c.x, c.z); break;
            case GridStates::Empty: look = Art::MakeSocketVisual(o); break;
            case GridStates::Clear: look = Art::MakeGlassVisual(o, c.x, c.z); break;
            case GridStates::None: look = Art::MakeGapVisual(o); break;  // a hole in the board
        }
        if (c.state != GridStates::None) Art::MakeBoardBase(o);
        grid->childSceneObject = look.child;
        grid->meshRenderer = look.renderer;
        return grid;
    }

    // Counts columns from the leftmost to the rightmost cell, both included: cells from x 3 to x 9
    // span 7, even if some between are absent. The start values are crossed on purpose, so a level
    // without cells leaves maxX below minX and gives 0. The lower bound is right as long as cell x
    // stays within the level's column count.
    static int ColumnsSpanned(const LevelData& level) {
        int minX = level.columns, maxX = -1;
        for (const LevelCell& c : level.cells) minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        return maxX < minX ? 0 : maxX - minX + 1;
    }

    // Where a prop beyond the merge row stands: its distance from the row shrinks with it.
    float BeyondRow(float z) const { return GoalController::RowZ + (z - GoalController::RowZ) * framing_.propScale; }
    // A smaller prop is lowered so its feet still stand on the ground.
    float PropY() const { return Art::GroundY * (1.0f - framing_.propScale); }

    // Hangs a key under its cell, so it sits at the cell's origin and follows it. Cell and key
    // point at each other through triggerKey and triggerGrid; code that moves a key elsewhere has
    // to keep both sides in step.
    void KeyOn(Grid* cell, int value) {
        SceneObject* o = Make("Key", &cell->GetTransform());
        auto* key = o->AddComponent<Key>();
        // A key that will start blocked is built in its passive shades.
        const Art::KeyVisual look = Art::MakeKeyVisual(o, value, StartsPassive(cell->positionX, cell->positionZ));
        key->_meshRenderer = look.renderer;
        look.trail->emitting = false;  // until the key is taken (GoalController::AddKey)
        key->trailRenderer = look.trail;
        key->valueText = look.valueText;
        // Remembered for Scenery: the key's final scale depends on the camera's width, which isn't
        // known while the board is being built.
        keys_.push_back(key);
        key->mergeEffect = look.mergeEffect;
        key->colorScriptable = colorScriptable_;
        key->gridManager = grid_;
        key->keyValue = value;
        key->triggerGrid = cell;
        cell->triggerKey = key;
        // The listener captures the mark and not this layout, which is gone by the time a key can
        // be refused. The reference is tested on each call, so a missing mark is passed over.
        key->onRefused.AddListener([mark = Engine::Ref<Art::BlockedMark>(look.blockedMark)] {
            if (mark) mark->Refused();
        });
    }

    // The start-up test of the board, asked on the level's own cells.
    bool StartsPassive(int x, int z) const { return !level_.StartsFree(x, z); }

    // --- Merge row ---

    void MergeRow() {
        Transform* row = &Make("MergeRow")->GetTransform();
        Art::MakeRowTray(&row->GetSceneObject(), {LevelScene::RowCentreX, 0.0f, GoalController::RowZ}, level_.mergeSlots);
        // Builds the maximum number of slots whatever the level asks for, while the tray above is
        // drawn for the level's own count. The slots are left at the row's origin here, and their
        // index goes into positionX.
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
            const Art::CellVisual pad = Art::MakeSlotVisual(o);
            slot->childSceneObject = pad.child;
            slot->meshRenderer = pad.renderer;
            slot->flashRed = Art::StuckFlashColor;
            goals_->mergeAllGrid.emplace_back(slot);
        }
        // Called after the loop because the controller must already hold the full list of slots
        // when it learns how many this level uses.
        goals_->SetMergeAreaValue(level_.mergeSlots);
    }

    // --- Goals ---

    void Goals() {
        Transform* root = &Make("Goals")->GetTransform();
        const int count = static_cast<int>(level_.goals.size());
        for (int i = 0; i < count; ++i) {
            // Spreads the stands evenly about the row's centre. At prop scale 1, three goals stand
            // at x 4.6, 6.5 and 8.4, and two at 5.55 and 7.45. Dividing by 2.0f matters: a
            // whole-number division would turn the half step for two goals into 0 and push the
            // pair off centre.
            const float x = LevelScene::RowCentreX +
                            (static_cast<float>(i) - (count - 1) / 2.0f) * LevelScene::GoalSpacing * framing_.propScale;
            // Stands are added in the order of the level's goals, so index i here matches index i
            // in targetColors. BeyondRow pulls them towards the row with the scale: at 0.8, z 21.4
            // becomes 18.88 + 2.52 * 0.8 = 20.896.
            goals_->allGoal.emplace_back(GoalStand(i, level_.goals[i], root, {x, PropY(), BeyondRow(LevelScene::GoalZ)}));
        }
    }

    GoalSystem* GoalStand(int index, int value, Transform* root, Vec3 position) {
        SceneObject* o = Make(fmt::format("Goal {}", index), root, position);
        // The scale works together with PropY. A foot at local height GroundY ends at GroundY * (1
        // - s) + GroundY * s, which is GroundY for any scale s; changing one without the other
        // lifts or sinks the stand.
        o->GetTransform().localScale = Vec3(framing_.propScale);
        auto* goal = o->AddComponent<GoalSystem>();
        const Art::GoalVisual look = Art::MakeGoalVisual(o, value);
        Art::AddLockDoneLook(o, look, &root->GetSceneObject());
        goal->meshRenderer = look.renderer;
        goal->targetText = look.valueText;
        goal->closeEffect = look.closeEffect;
        goal->firstTransform = look.firstWaypoint;
        goal->secondTransform = look.secondWaypoint;
        // The names don't line up: childObject receives the whole lock and lockObject its shackle.
        goal->childObject = look.lock;
        goal->lockObject = look.shackle;
        goal->targetLevel = value;
        goal->active = true;
        goal->checkFinish = false;
        goal->checkFinishStart = false;
        return goal;
    }

    // --- Safe box ---

    void SafeBox() {
        const Art::SafeVisual safe = Art::MakeSafeBox(nullptr, {LevelScene::RowCentreX, PropY(), BeyondRow(LevelScene::SafeZ)});
        // Scaled by the same factor as the goal stands, so the props beyond the row shrink
        // together and keep their spacing. Scenery repeats this factor when it measures the safe
        // for the camera.
        if (safe.root) safe.root->GetTransform().localScale = Vec3(framing_.propScale);
        goals_->safeBoxDoor = safe.door;
        goals_->safeBoxRotate = safe.dial;
        goals_->safeBoxEffect = safe.effect;
    }

    // --- Light, ground and camera ---

    void Scenery() {
        Art::MakeSceneLight(nullptr);
        Art::MakeGround(nullptr, {LevelScene::RowCentreX, 0.0f, GroundCentreZ});

        // Starts from the extremes so that the first cell replaces them. minZ begins at the last
        // played row, so the near edge of the view is never farther away than that row, even on a
        // level with few cells.
        int minX = level_.columns, maxX = 0, minZ = LevelData::LastPlayedRow;
        for (const LevelCell& c : level_.cells) {
            minX = std::min(minX, c.x);
            maxX = std::max(maxX, c.x);
            minZ = std::min(minZ, c.z);
        }
        // As wide as the widest of the board, the merge row's tray, the goal stands and the safe.
        const float prop = framing_.propScale;
        // Three goals at scale 1 reach 1.9 + 0.55 = 2.45 from the middle. The size is cast to
        // float before 1 is taken off, since an unsigned 0 - 1 would wrap to a huge number;
        // without goals the result is -0.4 and loses to the other widths.
        const float goalsHalf = ((static_cast<float>(level_.goals.size()) - 1.0f) * LevelScene::GoalSpacing / 2 + GoalHalfWidth) * prop;
        const float rowHalf = static_cast<float>(level_.mergeSlots) / 2 + RowTrayMargin;
        // Measured from the row's centre to the farther side, so the view stays centred on the row
        // even when the board is lopsided. Cells from x 3 to x 9 give 4 on the left and 3 on the
        // right, and 4 is used for both.
        const float halfWidth = std::max({LevelScene::RowCentreX - (minX - 0.5f), (maxX + 0.5f) - LevelScene::RowCentreX,
                                          goalsHalf, rowHalf, Art::SafeShape::Width / 2 * prop});
        SceneObject* cameraObject = Make("Main Camera");
        cameraObject->tag = "MainCamera";
        auto* camera = cameraObject->AddComponent<Engine::Camera>();
        Art::DressCamera(*camera);
        // The safe's top and back, the far corner of what the camera must see.
        const float safeTop = (Art::SafeShape::CentreY + Art::SafeShape::Height / 2) * prop + PropY();
        const float safeBack = BeyondRow(LevelScene::SafeZ) + Art::SafeShape::Depth / 2 * prop;
        LevelScene::FrameCamera(*camera, {LevelScene::RowCentreX - halfWidth, 0.0f, minZ - 0.5f},
                                {LevelScene::RowCentreX + halfWidth, safeTop, safeBack}, framing_.sideMargin);
        // The pieces grow to what the screen shows across.
        const LevelCamera::Pieces pieces = LevelCamera::PiecesFor(2.0f * camera->orthographicSize * camera->Aspect());
        // Runs after FrameCamera, which sets the orthographic size read just above. That size is
        // half the view's height, so a size of 10 at aspect 0.5 shows 10 units across.
        for (Key* key : keys_) {
            key->GetTransform().localScale = Vec3(pieces.keyScale);
            // Multiplies the size the key was built with, so a second pass over the same keys
            // would enlarge the numbers again.
            if (key->valueText) key->valueText->size *= pieces.numberScale;
        }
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
        // A tutorial step that names a position without a cell becomes null here, and is passed on
        // as such.
        for (int i = 0; i < LevelData::TutorialSteps; ++i) steps[i] = CellAt((*level_.tutorial)[i]);
        tutorial->first = steps[0];
        tutorial->second = steps[1];
        tutorial->third = steps[2];
        tutorial->four = steps[3];
        // Comes last, once the hand and the four steps are in place for the controller to use.
        tutorial->Lead(*status_);
    }

    Grid* CellAt(GridPosition p) const {
        auto it = cells_.find({p.x, p.z});
        return it == cells_.end() ? nullptr : it->second;
    }

    const LevelData& level_;
    ColorScriptablePtr colorScriptable_;
    LevelCamera::Framing framing_;
    std::vector<Key*> keys_;
    GridManager* grid_ = nullptr;
    SelectionManager* selection_ = nullptr;
    GoalController* goals_ = nullptr;
    LevelStatus* status_ = nullptr;
    // Board cells by (x, z). The merge row's slots are not entered, so CellAt can't return one.
    std::map<std::pair<int, int>, Grid*> cells_;
};

}  // namespace

void LevelScene::Build(const LevelData& level) { SceneLayout(level).Build(); }

// Takes the level by value and moves it into the builder, which therefore doesn't depend on the
// caller's copy and can run again with the same data. The scene argument is not used.
Engine::SceneBuilder LevelScene::Builder(LevelData level) {
    return [level = std::move(level)](Engine::Scene&) { Build(level); };
}

// The camera is only pitched, never turned, so world x is the screen's horizontal and the width
// can be read straight from the bounds. Height and depth both show up vertically, so that extent
// has to be projected. The position is written as a local one, which expects a camera without a
// parent.
void LevelScene::FrameCamera(Engine::Camera& camera, Vec3 min, Vec3 max, float sideMargin) {
    const Quat rotation = Engine::QuatFromEuler({Art::CameraPitch, 0, 0});
    const Vec3 up = rotation * Vec3(0, 1, 0);
    const Vec3 forward = rotation * Vec3(0, 0, 1);

    // The screen-vertical extent of the bounds' corners.
    float low = 1e9f, high = -1e9f;
    // The three bits of i choose min or max on x, y and z, which visits the eight corners of the
    // box. Their projections on the camera's up axis give the lowest and highest point on screen.
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner{(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
        const float v = glm::dot(corner, up);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    const float aspect = camera.Aspect();
    const float usable = 1.0f - TopMargin - BottomMargin;
    const float halfWidth = (max.x - min.x) / 2 + sideMargin;
    // Takes the larger of the size that fits the height and the size that fits the width. The
    // margins leave 0.805 of the screen, so an extent of 16.1 needs size 10; a half width of 5 at
    // aspect 0.5 needs 10 as well.
    const float size = std::max((high - low) / (2 * usable), halfWidth / aspect);
    // Centre the bounds in the band between the margins.
    const float centreV = (low + high) / 2 - (BottomMargin - TopMargin) * size;
    // The top margin is the larger, so the view's centre lies above the middle of the bounds: by
    // 0.095 * 10 = 0.95 at size 10. Height and depth stay 0 here because the step along up, added
    // below, supplies the whole vertical offset.
    const Vec3 centre{(min.x + max.x) / 2, 0.0f, 0.0f};

    camera.orthographic = true;
    camera.orthographicSize = size;
    camera.farClip = CameraDistance * 3;
    Transform& t = camera.GetTransform();
    t.localRotation = rotation;
    // Backing away along forward doesn't change the picture's size in an orthographic view; it
    // only keeps the scene in front of the camera and inside the far clip of 180.
    t.localPosition = centre + up * centreV - forward * CameraDistance;
}
