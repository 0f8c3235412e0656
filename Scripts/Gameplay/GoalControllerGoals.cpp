// Goals, the key's flight to its lock, and the finish sequence of GoalController.
#include "Engine/Scene/SceneObject.h"
#include "Engine/Tween/Tween.h"
#include "Scripts/Board/Grid.h"
#include "Scripts/Gameplay/GoalController.h"
#include "Scripts/Gameplay/GoalSystem.h"
#include "Scripts/Gameplay/Key.h"
#include "Scripts/Gameplay/LevelStatus.h"
#include "Scripts/Services/VibrationManager.h"

using Engine::Ease;
using Engine::Ref;
using Engine::Routine;
using Engine::Transform;
using Engine::WaitSeconds;
namespace Tweens = Engine::Tweens;

// Goal i takes targetColors[i]. All goals are switched off first, so those past the end of the
// list stay off: three goals and two colours leave the third inactive, and surplus colours are
// ignored. Claim and closed flags are left alone when AddGoalColor runs this again.
void GoalController::StartChangeValue() {
    for (auto& goal : allGoal) {
        if (!goal) continue;
        goal->active = false;
        if (goal->childObject) goal->childObject->SetActive(false);
    }
    for (size_t i = 0; i < targetColors.size() && i < allGoal.size(); ++i) {
        GoalSystem* goal = allGoal[i].Get();
        if (!goal) continue;
        const ColorOptions* entry = colorScriptable ? colorScriptable->Entry(targetColors[i]) : nullptr;
        goal->ChangeTextAndMaterial(targetColors[i], entry ? entry->normalMaterial : nullptr);
        goal->active = true;
        if (goal->childObject) goal->childObject->SetActive(true);
    }
}

void GoalController::AddGoalColor(int targetValue) {
    targetColors.push_back(targetValue);
    StartChangeValue();
}

bool GoalController::CheckGoal(Key* targetKey) {
    const int lock = RowRules::LockFor(Locks(false), targetKey->keyValue);
    if (lock < 0) return false;
    Ref<GoalSystem> goal = allGoal[static_cast<size_t>(lock)];
    goal->checkFinishStart = true;
    StartRoutine(KeyGoGoalSystem(targetKey, goal));
    return true;
}

// t = 0 at the claim: the key's cell or slot is released at 0.3, the key reaches the lock at
// 0.9 and the lock's close animation starts; finish checks at 2.3 and, if needed, 3.55.
Routine GoalController::KeyGoGoalSystem(Ref<Key> targetKey, Ref<GoalSystem> targetGoalSystem) {
    Transform& key = targetKey->GetTransform();
    KeyGoTargetPosition(key, nullptr, targetGoalSystem->firstTransform->GetTransform(), false, FirstGlideTime);
    targetKey->goalFinish = true;
    targetGoalSystem->checkFinishStart = true;
    co_await WaitSeconds{ReleaseDelay};

    if (!targetKey || !targetGoalSystem) co_return;
    if (Grid* cell = targetKey->triggerGrid.Get(); cell && cell->triggerKey == targetKey) cell->triggerKey = nullptr;
    targetKey->triggerGrid = nullptr;
    co_await WaitSeconds{SecondGlideDelay};

    if (!targetKey || !targetGoalSystem) co_return;
    KeyGoTargetPosition(targetKey->GetTransform(), nullptr, targetGoalSystem->secondTransform->GetTransform(), false,
                        SecondGlideTime);
    co_await WaitSeconds{AttachDelay};

    if (!targetKey || !targetGoalSystem) co_return;
    Transform& arrived = targetKey->GetTransform();
    arrived.SetParent(&targetGoalSystem->GetTransform());
    Tweens::Scale(arrived, ArrivalScale, ArrivalScaleTime);
    arrived.SetParent(&targetGoalSystem->childObject->GetTransform());
    // Once closed, the lock runs a finish check of its own (the row checks twice more below).
    targetGoalSystem->closed.AddListener([self = Ref<GoalController>(this)](GoalSystem& goal) {
        if (self) goal.StartRoutine(self->FinishSequence(0, false));
    });
    targetGoalSystem->AnimationPlay();
    co_await WaitSeconds{FirstFinishCheckDelay};

    // With long frames the lock's five waits run late and it may close after this check has
    // looked; its own check then begins the finish but ends with the lock, before the safe
    // opens. The flight then waits for its lock and checks again as soon as it has closed.
    const bool lockLate = targetGoalSystem && !targetGoalSystem->checkFinish;
    StartRoutine(CheckFinishControl(0));
    if (lockLate) {
        while (targetGoalSystem && !targetGoalSystem->checkFinish &&
               targetGoalSystem->GetSceneObject().ActiveInHierarchy()) {
            co_await WaitSeconds{0.0f};
        }
        if (!safeOpening) StartRoutine(CheckFinishControl(0));
    }
    co_await WaitSeconds{LastFinishCheckDelay};

    if (!safeOpening) StartRoutine(CheckFinishControl(0));
    // A flight can take the last key that could move: then no row pass follows to notice it.
    LoseIfOutOfMoves();
}

// The safe opens once every lock in play has closed on its key.
bool GoalController::FinishCheck() const { return RowRules::AllClaimed(Locks(true)); }

// The dial turns, the door opens and swings back, the effect plays, and the win routine starts
// 1.2 s after the check. Hosted by the controller (CheckFinishControl).
Routine GoalController::CheckFinishControl(float waitTime) { return FinishSequence(waitTime, true); }

Routine GoalController::FinishSequence(float waitTime, bool onController) {
    co_await WaitSeconds{waitTime};
    if (!FinishCheck()) co_return;
    finishCheck = true;
    if (onController) safeOpening = true;
    if (safeBoxRotate)
        Tweens::LocalRotate(safeBoxRotate->GetTransform(), {0, 0, DialAngle}, DialTurnTime).SetEase(Ease::Linear);
    co_await WaitSeconds{DialTurnTime};

    VibrationManager::Pulse(HapticTypes::HeavyImpact);
    if (safeBoxDoor)
        Tweens::LocalRotate(safeBoxDoor->GetTransform(), {0, DoorOpenAngle, 0}, DoorOpenTime).SetEase(Ease::Linear);
    co_await WaitSeconds{DoorOpenTime};

    if (safeBoxEffect) safeBoxEffect->Play();
    if (safeBoxDoor)
        Tweens::LocalRotate(safeBoxDoor->GetTransform(), {0, DoorRestAngle, 0}, DoorSwingTime).SetEase(Ease::Linear);
    co_await WaitSeconds{DoorSwingTime};

    FinishProcess();
}

void GoalController::FinishProcess() {
    VibrationManager::Pulse(HapticTypes::HeavyImpact);
    if (levelStatus) levelStatus->ReportWin();
}
