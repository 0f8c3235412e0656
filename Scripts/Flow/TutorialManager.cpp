/*
 * Moves the tutorial phase on while the level manager says a tutorial is being played, and stores
 * each new phase. Reaching LastPhase shrinks the hints, hides the hand and clears
 * isPlayingTutorial, so later calls return at once.
 */
#include "Scripts/Flow/TutorialManager.h"

#include "Core/Patterns/ClaimInstance.h"
#include "Engine/Store/Store.h"
#include "Engine/Tween/Tween.h"
#include "Scripts/Flow/LevelManager.h"

using namespace Engine;

Ref<TutorialManager> TutorialManager::Instance;
Core::Utility::AtomicEvent<> TutorialManager::OnIncreaseTutorialPhaseValue;

void TutorialManager::MakeSingleton() { Core::Patterns::ClaimInstance(Instance, *this); }

void TutorialManager::StartTutorialPhase() { phaseRoutine_ = StartRoutine(TutorialPhase()); }

Routine TutorialManager::TutorialPhase() { co_await WaitSeconds{PhaseWait}; }

void TutorialManager::IncreaseTutorialPhaseValue() {
    if (!LevelManager::Instance || !LevelManager::Instance->isPlayingTutorial) return;
    // Phase 1 becomes 2 here and the closing block below runs in the same call; at 2 nothing is
    // raised or stored again.
    if (tutorialPhase <= LastPhase - 1) {
        ++tutorialPhase;
        Store::SetInt(PhaseKey, tutorialPhase);
        // Ends the previous wait before its handle is overwritten, since it could not be stopped
        // through phaseRoutine_ afterwards.
        if (phaseRoutine_) StopRoutine(phaseRoutine_);
        phaseRoutine_ = StartRoutine(TutorialPhase());
    }
    if (tutorialPhase == LastPhase) {
        if (hookClickParent) Tweens::Scale(hookClickParent->GetTransform(), Vec3(0.0f), ShrinkTime);
        if (tutorialStepCounter) Tweens::Scale(tutorialStepCounter->GetTransform(), Vec3(0.0f), ShrinkTime);
        if (handUI) handUI->SetActive(false);
        LevelManager::Instance->isPlayingTutorial = false;
    }
}
