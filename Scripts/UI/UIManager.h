#pragma once
// The interface of a level scene. For now it holds the result latch and the two result
// routines, which the GoalController starts when the level is won or lost; only the first
// result of a scene counts (`CompletedFalse`). The screens themselves come later; until then
// the routines record which result came and when.
//
//   StartRoutine(UIManager::Instance->OpenWinScreen());   // hosted by the caller
#include <optional>

#include "Engine/Routine/Routine.h"
#include "Engine/Scene/Component.h"

class UIManager : public Engine::Component {
public:
    enum class Result { None, Won, Lost };

    static Engine::Ref<UIManager> Instance;
    bool CompletedFalse = false;

    // The first result of the scene, and the scene time at which its routine started.
    Result result = Result::None;
    std::optional<double> resultTime;
    // How often each routine was started, the refused starts included.
    int winRequests = 0;
    int loseRequests = 0;

    void MakeSingleton();
    Engine::Routine OpenWinScreen();
    Engine::Routine OpenLoseScreen();

protected:
    void OnCreate() override;

private:
    bool Latch(Result which);
};
