#pragma once
// What happens to a key after it was tapped: the merge row, merges, goals and the safe box.
//
//   GoalController::Instance->AddKey(key);   // from the cell's tap: to a goal, else into the row
//
// The merge row is `mergeAllGrid` (slots in row order; the first `mergeAreaCount` are in use).
// A tapped key takes the first free slot, walks its route out of the board (FindPathGo), jumps
// into its slot and becomes ready; every arrival runs the row pass (QueueGrid), which keeps
// the row packed in ascending value order, merges three ready keys of one value into one key of
// the next value, and loses the level when the row is full and nothing can merge. A key whose
// value an open goal asks for flies to it (CheckGoal); when every goal is closed the safe box
// opens and the win routine starts (CheckFinishControl).
//
// Three keys of the palette's last value cannot merge (there is no next value): such a group
// is left as it stands and counts like any small group for the stuck-row test, so a row that
// holds it and nothing else to merge is lost honestly instead of waiting forever.
//
// Files: GoalController.cpp (row layout, entry, walk and moves), GoalControllerQueue.cpp (row
// pass and merges), GoalControllerGoals.cpp (goals and the finish).
// The row and the board's cells talk both ways (see Grid.h); the locks only say when they have
// closed (GoalSystem::closed). Every verdict (which lock takes a key, when three merge, when the
// row is stuck, when every lock is claimed) is the rules' (Rules/RowRules.h), on the move
// timings of Rules/MoveTimings.h; the row reports the level's win and loss to its LevelStatus,
// which the interface listens to.
#include <span>
#include <vector>

#include "Engine/Render/ParticleSystem.h"
#include "Engine/Routine/Routine.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/SceneObject.h"
#include "Rules/MoveTimings.h"
#include "Rules/RowRules.h"
#include "Scripts/Gameplay/SelectColorScriptable.h"

class Grid;
class GridManager;
class Key;
class GoalSystem;
class LevelStatus;
class SelectionManager;

class GoalController : public Engine::Component {
public:
    // Row layout: slot i of an active row of n stands at (RowStartX[n] + i, 0, RowZ).
    static constexpr int MaxMergeSlots = 7;
    static constexpr float RowStartX[MaxMergeSlots + 1] = {0.0f, 6.5f, 6.0f, 5.5f, 5.0f, 4.5f, 4.0f, 3.5f};
    static constexpr float RowZ = 18.88f;
    // Travel.
    static constexpr float LiftHeight = 0.5f;
    static constexpr float LiftTime = float(MoveTimings::LiftTime);
    static constexpr float StepTime = float(MoveTimings::StepTime);
    static constexpr float PressDepth = 0.3f;
    static constexpr float PressTime = 0.1f;
    static constexpr float SettleTime = 0.1f;
    static constexpr float JumpHeight = 1.0f;
    static constexpr int MaxHops = 4;
    // Merges.
    static constexpr float MergeLockTime = float(MoveTimings::MergeLockTime);
    static constexpr float MergeRiseHeight = 0.5f;
    static constexpr float GoalQueueDelay = float(MoveTimings::GoalQueueDelay);
    // Goal flight.
    static constexpr float FirstGlideTime = 0.8f;
    static constexpr float ReleaseDelay = 0.3f;
    static constexpr float SecondGlideDelay = 0.5f;
    static constexpr float SecondGlideTime = 0.2f;
    static constexpr float AttachDelay = 0.1f;
    static constexpr float ArrivalScale = 1.1f;
    static constexpr float ArrivalScaleTime = 0.25f;
    static constexpr float FirstFinishCheckDelay = 1.4f;
    static constexpr float LastFinishCheckDelay = 1.25f;
    // Safe box.
    static constexpr float DialTurnTime = 0.5f;
    static constexpr float DialAngle = 270.0f;
    static constexpr float DoorOpenTime = 0.5f;
    static constexpr float DoorOpenAngle = 120.0f;
    static constexpr float DoorSwingTime = 0.2f;
    static constexpr float DoorRestAngle = 100.0f;

    static Engine::Ref<GoalController> Instance;
    std::vector<Engine::Ref<Grid>> mergeAllGrid;
    std::vector<Engine::Ref<GoalSystem>> allGoal;
    ColorScriptablePtr colorScriptable;
    std::vector<int> targetColors;
    int mergeAreaCount = 0;
    Engine::Ref<Engine::SceneObject> safeBoxDoor;
    Engine::Ref<Engine::SceneObject> safeBoxRotate;
    Engine::Ref<Engine::ParticleSystem> safeBoxEffect;

private:
    bool finishCheck = false;
    // The finish sequence hosted by the controller has begun. A lock's own check may set
    // `finishCheck` too, but it ends with the lock, before the safe opens; only this one is
    // sure to reach the win.
    bool safeOpening = false;
    int mergesUnderWay = 0;  // merge routines that have not yet offered their key to the locks

public:
    float jumpTime = float(MoveTimings::JumpTime);
    float mergeTime = float(MoveTimings::MergeTime);
    float upTime = float(MoveTimings::UpTime);
    // The level this row reports its win and its loss to (handed in by the level builder).
    Engine::Ref<LevelStatus> levelStatus;
    // The board whose routes the keys walk and whose keys decide a stuck row, and the selection
    // that pauses taps during a merge (handed in by the level builder).
    Engine::Ref<GridManager> gridManager;
    Engine::Ref<SelectionManager> selectionManager;

    // Entry and travel.
    void AddKey(Key* targetKey);
    void GoGrid(Key* targetKey);
    Engine::Routine FindPathGo(Engine::Ref<Key> targetKey);
    bool FullCheck() const;
    void KeyGoTargetPosition(Engine::Transform& targetKey, Grid* targetGrid, Engine::Transform& targetTransform,
                             bool upY, float duration);
    void KeyGoTargetJumpPosition(Key* targetKey, Engine::Transform& targetTransform, Grid* targetGrid,
                                 bool mergeProcess, float duration);
    void FinishProcess(Grid* targetGrid, Engine::Transform& targetKey, Engine::Transform& targetTransform);
    void KeyJumpLocalPosition(Engine::Transform& targetKey, bool mergeProcess, float duration);

    // Row layout.
    void SetMergeAreaValue(int count);
    // A continue bought after a loss: one more slot at the row's end for the rest of the level.
    // It helps only when the full row lost the level and a key on the board could still be
    // tapped, and only while the row has a slot left to open.
    bool CanAddSlot() const;
    bool AddSlot();
    void MergePositionChange();
    void ChangePosition(float startPositionX);

    // Row pass and merges.
    void QueueGrid();
    Engine::Routine MergeProcess(std::vector<Engine::Ref<Key>> group, float waitTime);
    Engine::Routine MergeProcess(Engine::Ref<Key> targetKey, Engine::Ref<Key> parentKey, float waitTime);
    Engine::Routine ChangeKey(Engine::Ref<Key> targetKey, float waitTime);
    void CloseKey(Key* targetKey);
    // Whether three keys of this value have a next value to become.
    bool CanMerge(int value) const;

    // Goals and the finish.
    void StartChangeValue();
    void AddGoalColor(int targetValue);
    bool CheckGoal(Key* targetKey);
    Engine::Routine KeyGoGoalSystem(Engine::Ref<Key> targetKey, Engine::Ref<GoalSystem> targetGoalSystem);
    bool FinishCheck() const;
    Engine::Routine CheckFinishControl(float waitTime);
    void FinishProcess();
    bool FinishStarted() const { return finishCheck; }
    // Every lock in play has a key on its way or has closed: the level is won from here on, so
    // the board takes no more taps and the row can no longer lose it.
    bool AllLocksClaimed() const;
    // The row has settled after the last tap: no key of it walks, lands, merges or flies to a
    // lock, and no merge has still to offer its key to the locks (what a hint reads the board at).
    bool RowSettled() const;
    // The board's keys have just been tested for a way out: a level that starts with none free
    // is lost at once.
    Engine::Routine CheckMovesAfterStartUp();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    bool CheckFullMergeGrids() const;
    // The finish check; `onController` when this controller hosts it, false when a lock does.
    Engine::Routine FinishSequence(float waitTime, bool onController);
    // No key can be tapped any more, the row has settled with nothing left to merge, and a lock
    // is still open and unclaimed: no move is left, so the level is lost.
    bool OutOfMoves() const;
    void LoseIfOutOfMoves();
    void Hop(Engine::Ref<Key> key, Engine::Ref<Grid> targetGrid, Engine::Transform* targetTransform, float hopTime,
             int hop);
    std::vector<Key*> KeysOfRow() const;
    // The locks as the rules see them: open while they wait for a key (`untilClosed`: until
    // their close animation has ended). The span lives until the next call: the celebration
    // asks every frame, so the list is kept rather than made anew.
    std::span<const RowRules::Lock> Locks(bool untilClosed) const;
    mutable std::vector<RowRules::Lock> locks_;
    int LastValue() const;
    Grid* FirstFreeSlot() const;
};
