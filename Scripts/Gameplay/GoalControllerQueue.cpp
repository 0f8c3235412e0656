// The row pass, the stuck-row test and the merge routines of GoalController.
#include <algorithm>
#include <unordered_map>

#include "Engine/Scene/SceneObject.h"
#include "Engine/Tween/Tween.h"
#include "Scripts/Board/Grid.h"
#include "Scripts/Board/GridManager.h"
#include "Scripts/Gameplay/GoalSystem.h"
#include "Scripts/Gameplay/GoalController.h"
#include "Scripts/Gameplay/Key.h"
#include "Scripts/Gameplay/LevelStatus.h"
#include "Scripts/Input/SelectionManager.h"

using Engine::Ease;
using Engine::Ref;
using Engine::Routine;
using Engine::Transform;
using Engine::WaitSeconds;
namespace Tweens = Engine::Tweens;

namespace {
bool Holds(const Grid* slot, const Key* key) { return slot && slot->triggerKey.Get() == key; }

// A key on its way to a goal still holds its slot until the flight releases it, but it is
// leaving: it takes part in no merge and does not make the row stuck.
bool Leaving(const Key* key) { return key->goalFinish; }
}  // namespace

// The palette's last value: its keys have nothing to become.
int GoalController::LastValue() const {
    return colorScriptable ? static_cast<int>(colorScriptable->colorOptions.size()) - 1 : -1;
}

bool GoalController::CanMerge(int value) const { return colorScriptable && RowRules::CanMerge(value, LastValue()); }

// Every key held by a slot, once, in ascending value and, among equal values, in slot order.
std::vector<Key*> GoalController::KeysOfRow() const {
    std::vector<Key*> keys;
    for (const auto& slot : mergeAllGrid) {
        Key* key = slot ? slot->triggerKey.Get() : nullptr;
        if (key && std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    }
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key* a, const Key* b) { return RowRules::PackedBefore(a->keyValue, b->keyValue); });
    return keys;
}

// Packs the row from its start in value order, moves ready keys whose slot changed (and settles
// the others), starts a merge of three ready keys of one value, and loses the level when the
// row is full and nothing can merge.
//
// A merging key keeps its slot, and the other keys are packed into the slots that merging keys
// do not hold: a key that arrives during a merge never takes the slot of a merging key.
void GoalController::QueueGrid() {
    const std::vector<Key*> keys = KeysOfRow();
    const int slotCount = static_cast<int>(mergeAllGrid.size());
    auto heldByMerging = [&](int i) {
        const Grid* slot = mergeAllGrid[i].Get();
        return slot && slot->triggerKey && slot->triggerKey->keyMergeOpen;
    };

    int i = 0;
    for (size_t first = 0; first < keys.size();) {
        const int value = keys[first]->keyValue;
        size_t end = first;
        while (end < keys.size() && keys[end]->keyValue == value) ++end;

        std::vector<Key*> mergeable;
        for (size_t k = first; k < end; ++k) {
            Key* key = keys[k];
            if (!Leaving(key)) mergeable.push_back(key);
            if (key->keyMergeOpen) continue;
            while (i < slotCount && heldByMerging(i)) ++i;
            if (i >= slotCount) break;
            Grid* slot = mergeAllGrid[i++].Get();
            if (Holds(key->triggerGrid.Get(), key)) key->triggerGrid->triggerKey = nullptr;
            slot->triggerKey = key;
            key->triggerGrid = slot;
            if (key->keyReady) {
                key->GetTransform().SetParent(&slot->GetTransform());
                KeyGoTargetJumpPosition(key, slot->GetTransform(), slot, false, jumpTime);
            }
        }

        if (colorScriptable && RowRules::Merges(value, static_cast<int>(mergeable.size()), LastValue())) {
            const bool allReady = std::all_of(mergeable.begin(), mergeable.end(),
                                              [](const Key* k) { return k->keyReady && !k->keyMergeOpen; });
            if (allReady) StartRoutine(MergeProcess({mergeable[0], mergeable[1], mergeable[2]}, 0.0f));
        }
        first = end;
    }

    // The stuck-row test looks at the packed row, once: one red flash and one lose routine.
    // Once every lock has its key the level is won, whatever the row holds meanwhile; once the
    // level has its result, keys still landing in a stuck row flash it no more.
    const bool decided = levelStatus && levelStatus->Latched();
    if (!decided && !AllLocksClaimed() && CheckFullMergeGrids()) {
        const int count = std::min(mergeAreaCount, slotCount);
        for (int s = 0; s < count; ++s)
            if (mergeAllGrid[s]) mergeAllGrid[s]->ChangeMaterialRed();
        if (levelStatus) levelStatus->ReportLoss();
    }
    LoseIfOutOfMoves();
}

std::span<const RowRules::Lock> GoalController::Locks(bool untilClosed) const {
    locks_.clear();
    for (const Ref<GoalSystem>& goal : allGoal) {
        if (!goal) {
            locks_.push_back({});
            continue;
        }
        const bool waiting = untilClosed ? !goal->checkFinish : !goal->checkFinishStart;
        locks_.push_back({goal->targetLevel, goal->active && waiting});
    }
    return locks_;
}

bool GoalController::RowSettled() const {
    if (finishCheck || mergesUnderWay > 0) return false;
    const std::vector<Key*> row = KeysOfRow();
    return std::all_of(row.begin(), row.end(), [](const Key* key) { return key->keyReady && !key->keyMergeOpen && !Leaving(key); });
}

bool GoalController::AllLocksClaimed() const { return RowRules::AllClaimed(Locks(false)); }

bool GoalController::OutOfMoves() const {
    if (finishCheck || mergesUnderWay > 0 || AllLocksClaimed()) return false;
    std::unordered_map<int, int> groupSize;
    for (const Key* key : KeysOfRow()) {
        if (!key->keyReady || key->keyMergeOpen || Leaving(key)) return false;  // still moving
        const int size = ++groupSize[key->keyValue];
        if (colorScriptable && RowRules::Merges(key->keyValue, size, LastValue())) return false;
    }
    if (!gridManager) return false;
    for (const auto& column : gridManager->allGrid)
        for (const auto& cell : column)
            if (cell && cell->triggerKey && cell->clickActive) return false;  // a key can still be tapped
    return true;
}

void GoalController::LoseIfOutOfMoves() {
    if (!levelStatus || levelStatus->Latched() || !OutOfMoves()) return;
    const int count = std::min(mergeAreaCount, static_cast<int>(mergeAllGrid.size()));
    for (int s = 0; s < count; ++s)
        if (mergeAllGrid[s] && mergeAllGrid[s]->triggerKey) mergeAllGrid[s]->ChangeMaterialRed();
    levelStatus->ReportLoss();
}

bool GoalController::CheckFullMergeGrids() const {
    // 1. Whether a value group that stays could merge.
    bool anyGroupMerges = false;
    const bool palette = static_cast<bool>(colorScriptable);
    std::unordered_map<int, int> groupSize;
    for (const Key* key : KeysOfRow())
        if (!Leaving(key)) ++groupSize[key->keyValue];
    for (auto [value, size] : groupSize)
        if (palette && RowRules::Merges(value, size, LastValue())) anyGroupMerges = true;

    // 2. How many slots in use hold a key that stays and is not merging. A merge is under way
    // until its key has been offered to the locks: that key may still leave the row, and the
    // merge's own row pass gives the verdict once it has.
    const int count = std::min(mergeAreaCount, static_cast<int>(mergeAllGrid.size()));
    if (count < mergeAreaCount || mergesUnderWay > 0) return false;
    int staying = 0;
    for (int i = 0; i < count; ++i) {
        const Grid* slot = mergeAllGrid[i].Get();
        if (slot && slot->triggerKey && !slot->triggerKey->keyMergeOpen && !Leaving(slot->triggerKey.Get())) ++staying;
    }

    // 3. Whether a value held by slots flagged ready could merge.
    std::unordered_map<int, int> readySlots;
    for (const auto& slot : mergeAllGrid)
        if (slot && slot->triggerKey && slot->keyReady) ++readySlots[slot->triggerKey->keyValue];
    for (auto [value, held] : readySlots)
        if (palette && RowRules::Merges(value, held, LastValue())) anyGroupMerges = true;
    return RowRules::Stuck(mergeAreaCount, staying, anyGroupMerges);
}

// t = 0 after the first wait: taps pause for 0.51 s; at 0.1 the two others jump into the base
// key; at 0.6 they switch off and the base key takes the next value; at 1.1 the goal check
// and the row pass (0.31 s later when a goal took the key).
//
// Until its goal check the merge is under way: the new key may still open a lock, so the level
// is not out of moves even when it already rests in its slot with its new value.
Routine GoalController::MergeProcess(std::vector<Ref<Key>> group, float waitTime) {
    ++mergesUnderWay;
    co_await WaitSeconds{waitTime};
    if (selectionManager) StartRoutine(selectionManager->ClickActiveTiming(MergeLockTime, selectionManager->count));
    Ref<Key> base = group.front();
    if (!base) {
        --mergesUnderWay;
        co_return;
    }
    for (size_t k = 1; k < group.size(); ++k) {
        if (!group[k]) continue;
        group[k]->keyMergeOpen = true;
        StartRoutine(MergeProcess(group[k], base, mergeTime));
    }
    if (base->keyMergeOpen) {  // a second pass started the same trio: the first one goes on
        --mergesUnderWay;
        co_return;
    }
    base->keyMergeOpen = true;
    StartRoutine(ChangeKey(base, mergeTime));
    co_await WaitSeconds{2 * mergeTime + upTime};
    --mergesUnderWay;
    if (!base) co_return;
    if (CheckGoal(base.Get())) {
        co_await WaitSeconds{GoalQueueDelay};
        // With long frames the flight frees the slot in this same frame, after this routine
        // (routines resume in the order they began): the pass waits for it, so as to pack
        // the row without the key.
        if (base && Holds(base->triggerGrid.Get(), base.Get())) {
            co_await WaitSeconds{0.0f};
        }
        QueueGrid();
    } else {
        QueueGrid();
    }
}

Routine GoalController::MergeProcess(Ref<Key> targetKey, Ref<Key> parentKey, float waitTime) {
    Tweens::MoveY(targetKey->GetTransform(), MergeRiseHeight, upTime).SetEase(Ease::Linear);
    co_await WaitSeconds{upTime};
    if (!targetKey || !parentKey) co_return;
    targetKey->GetTransform().SetParent(&parentKey->GetTransform());
    KeyJumpLocalPosition(targetKey->GetTransform(), true, mergeTime);
    co_await WaitSeconds{waitTime};
    if (targetKey) CloseKey(targetKey.Get());
}

Routine GoalController::ChangeKey(Ref<Key> targetKey, float waitTime) {
    Transform* key = &targetKey->GetTransform();
    const float rise = upTime;
    const float descentDelay = 2 * waitTime + upTime;
    Tweens::MoveY(*key, MergeRiseHeight, rise).SetEase(Ease::Linear).OnComplete([key, rise, descentDelay] {
        Tweens::MoveY(*key, 0.0f, rise).SetEase(Ease::Linear).SetDelay(descentDelay);
    });
    co_await WaitSeconds{upTime};
    co_await WaitSeconds{waitTime};
    if (!targetKey) co_return;
    targetKey->keyMergeOpen = false;
    if (const ColorOptions* next = colorScriptable ? colorScriptable->Entry(targetKey->keyValue + 1) : nullptr)
        targetKey->SetKeyValues(*next, true);
}

void GoalController::CloseKey(Key* targetKey) {
    if (Holds(targetKey->triggerGrid.Get(), targetKey)) targetKey->triggerGrid->triggerKey = nullptr;
    targetKey->triggerGrid = nullptr;
    targetKey->GetSceneObject().SetActive(false);
}
