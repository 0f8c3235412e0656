/*
 * Carries a tapped key from its board cell into the merge row and lays out that row's slots.
 * AddKey offers the key to a goal first; otherwise GoGrid starts FindPathGo and books a free slot
 * by linking slot and key through triggerKey and triggerGrid. The routine walks the route, runs a
 * row pass, jumps to the slot the key then holds and runs another pass once the key is ready.
 * Jumps aim at local zero, so a key must already be a child of its slot when one starts.
 */
#include "Scripts/Gameplay/GoalController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Engine/Tween/Tween.h"
#include "Scripts/Board/Grid.h"
#include "Scripts/Board/GridManager.h"
#include "Scripts/Gameplay/Key.h"

using Engine::Ease;
using Engine::Ref;
using Engine::Routine;
using Engine::SceneObject;
using Engine::Transform;
using Engine::Vec3;
using Engine::WaitSeconds;
namespace Tweens = Engine::Tweens;

Ref<GoalController> GoalController::Instance;

namespace {
// Hop targets come from float positions: a key two slots away may sit at 1.9999 rather than 2.
constexpr float HopTolerance = 1e-3f;

// In the default rounding mode halves go to the even neighbour: 0.5 gives 0, 1.5 and 2.5 both give
// 2.
int RoundHalfEven(float v) { return static_cast<int>(std::nearbyint(v)); }
}  // namespace

void GoalController::OnCreate() { Instance = this; }

void GoalController::OnStart() {
    // The goals get their values first, because the test for a lost level that follows looks at
    // the locks still open.
    StartChangeValue();
    StartRoutine(CheckMovesAfterStartUp());
}

Routine GoalController::CheckMovesAfterStartUp() {
    co_await WaitSeconds{Key::StartUpDelay};
    // One frame more, so that every key has run its own start-up test, in whatever order.
    co_await WaitSeconds{0.0f};
    LoseIfOutOfMoves();
}

// --- Row layout ---

void GoalController::SetMergeAreaValue(int count) {
    mergeAreaCount = count;
    MergePositionChange();
}

bool GoalController::CanAddSlot() const {
    // The new count must stay within both the RowStartX table and the slots that exist: a row of 7
    // is refused, and so is a row of 5 when only 5 slots were built.
    if (mergeAreaCount < 1 || mergeAreaCount >= std::min(MaxMergeSlots, static_cast<int>(mergeAllGrid.size()))) return false;
    if (!FullCheck() || !gridManager) return false;
    for (const auto& column : gridManager->allGrid)
        for (const auto& cell : column)
            if (cell && cell->triggerKey && cell->clickActive) return true;
    return false;
}

bool GoalController::AddSlot() {
    if (!CanAddSlot()) return false;
    SetMergeAreaValue(mergeAreaCount + 1);
    QueueGrid();  // the keys settle into the re-centred row
    return true;
}

void GoalController::MergePositionChange() {
    // The start positions keep the row centred on x = 6.5: three slots stand at 5.5, 6.5 and 7.5,
    // four at 5 to 8. The range test protects the table index; a count outside it leaves the slots
    // where they are.
    if (mergeAreaCount >= 1 && mergeAreaCount <= MaxMergeSlots) ChangePosition(RowStartX[mergeAreaCount]);
}

void GoalController::ChangePosition(float startPositionX) {
    for (auto& slot : mergeAllGrid) {
        if (!slot) continue;
        slot->forwardGridActive = false;
        if (slot->childSceneObject) slot->childSceneObject->SetActive(false);
    }
    for (int i = 0; i < static_cast<int>(mergeAllGrid.size()); ++i) {
        Grid* slot = mergeAllGrid[i].Get();
        if (!slot) continue;
        const bool inUse = i < mergeAreaCount;
        slot->forwardGridActive = inUse;
        if (slot->childSceneObject) slot->childSceneObject->SetActive(inUse);
        if (inUse) slot->GetTransform().SetPosition({startPositionX + static_cast<float>(i), 0.0f, RowZ});
    }
}

// --- Entry and walk ---

void GoalController::AddKey(Key* targetKey) {
    if (!targetKey) return;
    // A key draws its trail from the moment it leaves the board.
    if (targetKey->trailRenderer) targetKey->trailRenderer->emitting = true;
    if (CheckGoal(targetKey)) return;
    GoGrid(targetKey);
}

Grid* GoalController::FirstFreeSlot() const {
    const int count = std::min(mergeAreaCount, static_cast<int>(mergeAllGrid.size()));
    for (int i = 0; i < count; ++i)
        if (mergeAllGrid[i] && !mergeAllGrid[i]->triggerKey) return mergeAllGrid[i].Get();
    return nullptr;
}

void GoalController::GoGrid(Key* targetKey) {
    // With the row full the key keeps its cell and no walk starts.
    if (!FirstFreeSlot()) return;
    // The walk's first step runs now and reads the key's board cell, before the slot is assigned.
    // A key with no route runs the row pass inside that first step, and the pass may pack a key
    // into the slot that was free a moment ago: the slot is therefore chosen after it.
    StartRoutine(FindPathGo(targetKey));
    Grid* free = FirstFreeSlot();
    if (!free) return;
    // Both directions are set together: the row tests read triggerKey, while the walk finds its
    // landing slot through triggerGrid.
    free->triggerKey = targetKey;
    targetKey->triggerGrid = free;
}

Routine GoalController::FindPathGo(Ref<Key> targetKey) {
    targetKey->keyReady = false;
    std::vector<Ref<Grid>> path;
    // At this point triggerGrid is still the board cell, since GoGrid assigns the slot only after
    // the first wait. The cells are held as Refs because the routine sleeps between steps and
    // tests each one again.
    if (Grid* cell = targetKey->triggerGrid.Get(); cell && gridManager)
        for (Grid* g : gridManager->FindPath({cell->positionX, cell->positionZ})) path.emplace_back(g);

    if (!path.empty()) {
        Transform& key = targetKey->GetTransform();
        // The key is its own target here, so with upY set it rises by LiftHeight on the spot.
        KeyGoTargetPosition(key, nullptr, key, true, LiftTime);
        co_await WaitSeconds{LiftTime};
        for (const Ref<Grid>& cell : path) {
            if (!targetKey || !cell) co_return;
            KeyGoTargetPosition(targetKey->GetTransform(), nullptr, cell->GetTransform(), true, StepTime);
            co_await WaitSeconds{StepTime};
        }
        if (!targetKey) co_return;
        targetKey->OutlineClose();
    }

    // This pass runs while keyReady is still false, so the key can be given its place in the order
    // but not yet merge. It may change triggerGrid, which is why the slot is read only afterwards.
    QueueGrid();
    if (Grid* slot = targetKey->triggerGrid.Get()) {
        // Parenting before the jump turns the key's local position into its distance from the
        // slot, from which the jump picks its form.
        targetKey->GetTransform().SetParent(&slot->GetTransform());
        KeyGoTargetJumpPosition(targetKey.Get(), slot->GetTransform(), slot, false, jumpTime);
    }
    co_await WaitSeconds{jumpTime};
    if (!targetKey) co_return;
    targetKey->keyReady = true;
    // Now that the key is ready, a second pass can count it towards a merge.
    QueueGrid();
}

bool GoalController::FullCheck() const {
    // With no slot in use the loop does not run and the row counts as full; CanAddSlot rejects
    // that count beforehand.
    const int count = std::min(mergeAreaCount, static_cast<int>(mergeAllGrid.size()));
    for (int i = 0; i < count; ++i)
        if (!mergeAllGrid[i] || !mergeAllGrid[i]->triggerKey) return false;
    return true;
}

// --- Movement primitives ---

void GoalController::KeyGoTargetPosition(Transform& targetKey, Grid* targetGrid, Transform& targetTransform, bool upY,
                                         float duration) {
    // Ends the tweens already running on this key, so that an older move cannot pull against the
    // new one.
    Tweens::Kill(&targetKey);
    Vec3 to = targetTransform.Position();
    if (upY) to.y += LiftHeight;
    Transform* key = &targetKey;
    Ref<Grid> grid = targetGrid;
    Ref<SceneObject> target = &targetTransform.GetSceneObject();
    // Only a level move with a grid ends in a press. Lifts, route steps and goal flights pass no
    // grid and simply stop at their target.
    const bool press = !upY && targetGrid;
    Tweens::Move(targetKey, to, duration).SetEase(Ease::Linear).OnComplete([key, grid, target, press] {
        if (!press || !grid || !target) return;
        // The position is read on landing, not at the start, so the key dips 0.3 and returns to
        // where the target stands by then.
        const Vec3 p = target->GetTransform().Position();
        Tweens::Move(*key, p - Vec3(0, PressDepth, 0), PressTime).SetEase(Ease::Linear).OnComplete([key, p] {
            Tweens::Move(*key, p, PressTime).SetEase(Ease::Linear);
        });
        grid->ChangeMaterialAndUpDown();
    });
    Tweens::Rotate(targetKey, targetTransform.EulerAngles(), duration).SetEase(Ease::Linear);
}

void GoalController::KeyGoTargetJumpPosition(Key* targetKey, Transform& targetTransform, Grid* targetGrid,
                                             bool mergeProcess, float duration) {
    // A key claimed by a goal is in flight to its lock and must not be drawn back into the row.
    if (targetKey->goalFinish) return;
    Transform& key = targetKey->GetTransform();
    Tweens::Kill(&key);
    // Measured from the slot: a key at (0, 0, -3) comes from off the row and one at (1, 0, 0) from
    // the next slot, so both jump once. A key at (2, 0, 0) goes to Hop, with half the duration for
    // each hop.
    const int rz = std::abs(RoundHalfEven(key.localPosition.z));
    const int rx = std::abs(RoundHalfEven(key.localPosition.x));
    if (rz != 0 || rx == 1) {
        // From the board, or one slot along the row: one jump and the landing press.
        Ref<GoalController> self = this;
        Ref<Grid> grid = targetGrid;
        Ref<SceneObject> target = &targetTransform.GetSceneObject();
        Transform* moved = &key;
        Tweens::Jump(key, Vec3(0.0f), JumpHeight, 1, duration, true)
            .SetEase(Ease::Linear)
            .OnComplete([self, grid, target, moved] {
                if (self && target) self->FinishProcess(grid.Get(), *moved, target->GetTransform());
            });
        if (mergeProcess)
            Tweens::Rotate(key, {0, 360, 0}, duration, Engine::RotateMode::FullTurn).SetEase(Ease::Linear);
        else
            Tweens::Rotate(key, targetTransform.EulerAngles(), duration).SetEase(Ease::Linear);
        return;
    }
    Hop(targetKey, targetGrid, &targetTransform, duration * 0.5f, 1);
}

// Inside the row a key hops slot by slot towards the row's start, at most four times; a key
// that needs no hop (or moves towards the row's end) slides straight into place.
void GoalController::Hop(Ref<Key> key, Ref<Grid> targetGrid, Transform* targetTransform, float hopTime, int hop) {
    Transform& t = key->GetTransform();
    const Vec3 to = t.localPosition - Vec3(1, 0, 0);
    // From x = 2 the key hops to 1 and then 0; the next target, -1, ends the chain with a short
    // slide to zero and no press. A start at 1.9999 gives -0.0001 on the second hop, which the
    // tolerance still accepts.
    if (to.x < -HopTolerance) {
        if (!key->goalFinish) {
            Tweens::LocalMove(t, Vec3(0.0f), SettleTime).SetEase(Ease::Linear);
            Tweens::Rotate(t, {0, 0, 0}, SettleTime).SetEase(Ease::Linear);
        }
        return;
    }
    Ref<GoalController> self = this;
    Ref<SceneObject> target = &targetTransform->GetSceneObject();
    Tweens::Jump(t, to, JumpHeight, 1, hopTime, true).SetEase(Ease::Linear).OnComplete([self, key, targetGrid, target, hopTime, hop] {
        if (!self || !key || !target) return;
        // From x = 4 the fourth hop reaches 0. From x = 5 it reaches 1, and the local move in
        // FinishProcess covers the rest.
        if (hop < MaxHops)
            self->Hop(key, targetGrid, &target->GetTransform(), hopTime, hop + 1);
        else
            self->FinishProcess(targetGrid.Get(), key->GetTransform(), target->GetTransform());
    });
}

void GoalController::FinishProcess(Grid* targetGrid, Transform& targetKey, Transform& targetTransform) {
    auto holds = [](const Grid* grid, const Transform* key) {
        return grid && grid->triggerKey && &grid->triggerKey->GetTransform() == key;
    };
    // The row pass may have given the slot to another key during the jump; the press is then
    // skipped, since it would belong to the wrong key.
    if (!holds(targetGrid, &targetKey)) return;
    Ref<Grid> grid = targetGrid;
    Transform* key = &targetKey;
    Tweens::LocalMove(targetKey, {0, -PressDepth, 0}, PressTime).SetEase(Ease::Linear).OnComplete([grid, key, holds] {
        // Ownership is tested again because the slot can change hands during the 0.1 s press.
        if (holds(grid.Get(), key)) Tweens::LocalMove(*key, Vec3(0.0f), PressTime).SetEase(Ease::Linear);
    });
    targetGrid->ChangeMaterialAndUpDown();
}

void GoalController::KeyJumpLocalPosition(Transform& targetKey, bool mergeProcess, float duration) {
    // Jumps to the zero point of the key's current parent, so the caller sets the parent first.
    // Older tweens are ended before the jump and the full turn start, as ending them later would
    // stop these too.
    Tweens::Kill(&targetKey);
    Tweens::Jump(targetKey, Vec3(0.0f), JumpHeight, 1, duration, true).SetEase(Ease::Linear);
    if (mergeProcess)
        Tweens::Rotate(targetKey, {0, 360, 0}, duration, Engine::RotateMode::FullTurn).SetEase(Ease::Linear);
}
