#pragma once
// One square of the board, or one slot of the merge row (`forwardGrid`).
//
// A board cell registers itself with the GridManager 0.01 s after the scene starts, knows the
// key standing on it (`triggerKey`, linked both ways with Key::triggerGrid) and whether a tap
// may take that key (`clickActive`). A tap on it (ObjectClick) hands a free key to the
// GoalController; a tap on a key that is still blocked gets a haptic refusal and a shake.
// Merge slots never take taps; the merge row flashes them red (ChangeMaterialRed) when the level
// is lost and white with a small dip (ChangeMaterialAndUpDown) when a key lands.
//
// Cell and row talk both ways on purpose: a cell hands its tapped key to the GoalController,
// and the row's slots are cells the GoalController fills and flashes; the board registry
// (GridManager) likewise holds the cells and recolours them after each tap. A cell tells the
// level (LevelStatus) of a refused tap and of a tutorial tap it took; the tutorial listens.
#include "Engine/Math/Color.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Routine/Routine.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/SceneObject.h"
#include "Rules/GridStates.h"
#include "Scripts/Board/IObject.h"

class GoalController;
class GridManager;
class Key;
class LevelStatus;
class SelectionManager;

class Grid : public Engine::Component, public IObject {
public:
    static constexpr float RegistrationDelay = 0.01f;
    static constexpr float RedFlashTime = 1.0f;
    static constexpr float WhiteFlashTime = 0.2f;
    static constexpr float WhiteFlashSettleTime = 0.1f;
    static constexpr float DipDepth = -0.17f;
    static constexpr float DipTime = 0.1f;

    GridStates gridState = GridStates::None;
    int positionX = 0;
    int positionZ = 0;
    Engine::Ref<Grid> parent;  // path search back-pointer
    int gCost = 0;
    int hCost = 0;
    int FCost = 0;
    Engine::Ref<Key> triggerKey;
    bool keyReady = false;
    bool clickActive = true;
    Engine::Ref<Engine::SceneObject> childSceneObject;
    bool road = false;
    bool forwardGrid = false;
    bool forwardGridActive = false;
    bool tutorialActive = false;
    Engine::Ref<Engine::MeshRenderer> meshRenderer;
    Engine::Color firstColor;
    // The stuck row's warning colour; the scene's look sets its own shade.
    Engine::Color flashRed = Engine::Color::Red();
    // The level this cell reports its refused taps to, and whose tutorial may lead its taps.
    Engine::Ref<LevelStatus> levelStatus;
    // A tap's road: the board it registers with and recolours, the row its key goes to, and
    // the selection that counts the take. The level builder sets them.
    Engine::Ref<GridManager> gridManager;
    Engine::Ref<GoalController> goalController;
    Engine::Ref<SelectionManager> selectionManager;

    void ObjectClick() override;
    void AddGridManager();
    void ChangeMaterialRed();
    void ChangeMaterialAndUpDown();

protected:
    void OnStart() override;

private:
    Engine::Routine Registration();
    void TakeKey(bool throughTutorial);
    Engine::Color CurrentColor();
};
