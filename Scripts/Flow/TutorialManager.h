#pragma once
// An interface-side tutorial in phases (hand image, hint group, step counter). The phase moves
// on only when told to, and only while the level manager says a tutorial is being played; at
// phase 2 the hint and the counter shrink away, the hand hides and the tutorial ends.
//
//   TutorialManager::OnIncreaseTutorialPhaseValue.Subscribe([] { ... });
//   TutorialManager::Instance->IncreaseTutorialPhaseValue();
#include "Core/Utility/AtomicEvent.h"
#include "Engine/Routine/Routine.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Graphic.h"

class TutorialManager : public Engine::Component {
public:
    static constexpr const char* PhaseKey = "tutorialPhase";
    static constexpr int LastPhase = 2;
    static constexpr float PhaseWait = 0.1f;
    static constexpr float ShrinkTime = 0.3f;
    static constexpr float HintWaitSeconds = 2.0f;

    static Engine::Ref<TutorialManager> Instance;
    static Core::Utility::AtomicEvent<> OnIncreaseTutorialPhaseValue;
    Engine::Ref<Engine::SceneObject> handUI;
    Engine::WaitSeconds tutorialWaitTime{HintWaitSeconds};
    int tutorialPhase = 0;
    Engine::Ref<Engine::SceneObject> tutorialParent;
    Engine::Ref<Engine::SceneObject> hookClickParent;
    Engine::Ref<Engine::Text> hookClickText;
    Engine::Ref<Engine::Text> tutorialStepCounter;
    float tutorialFadeTime = 0.0f;

    void MakeSingleton();
    void StartTutorialPhase();
    Engine::Routine TutorialPhase();
    void IncreaseTutorialPhaseValue();

protected:
    void OnCreate() override { MakeSingleton(); }

private:
    Engine::RoutineHandle phaseRoutine_;
};
