#pragma once
// How the level stands, held once per level scene: its result (only the first result of the
// scene counts: the latch), the gates on taps on the board, the tutorial's gate on taps, and the
// level's reports. The merge row
// and the cells report here; the interface and the flow listen, so the rules never call them.
//
//   levelStatus->ReportWin();                   // the goal controller: the safe has opened
//   levelStatus->winReported.AddListener(...);  // the interface: open the win screen
//   if (levelStatus->Latch(LevelStatus::Result::Won)) ...   // the first result of the scene
//   if (levelStatus->TakesTaps()) ...           // the selection: may the board take a tap now
//
// The level builder makes it and hands it to the components that report to it.
#include <optional>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Event.h"

// The board takes a tap exactly while play runs (no start-up or merge pause), no pop-up is open
// and the level is not over. LevelManager shows these under the same names.
struct TapGates {
    bool isGamePlayable = true;
    bool isGameFinished = false;
    bool isInMenu = false;

    bool Open() const { return isGamePlayable && !isInMenu && !isGameFinished; }
};

class LevelStatus : public Engine::Component {
public:
    enum class Result { None, Won, Lost };

    static Engine::Ref<LevelStatus> Instance;

    // The first result of the scene, and the scene time at which it was latched.
    Result result = Result::None;
    std::optional<double> resultTime;
    // How often a win or a loss screen was asked for, the refused ones included.
    int winRequests = 0;
    int loseRequests = 0;
    // The tutorial that leads the board while it lives: a cell then takes a tap only when the
    // tutorial opened it.
    Engine::Ref<Engine::Component> tutorial;
    TapGates gates;

    // The level reached its win (the safe opened) or its loss (the row is stuck, or no move is
    // left); the interface opens the screen, once, through the latch.
    Engine::Event<> winReported;
    Engine::Event<> lossReported;
    // A cell refused a tap (a blocked key, or a cell the tutorial has not opened); a cell took
    // the tutorial's tap.
    Engine::Event<> tapRefused;
    Engine::Event<> tutorialTapTaken;

    void ReportWin() { winReported.Invoke(); }
    void ReportLoss() { lossReported.Invoke(); }
    // True for the first result of the scene only, which it records.
    bool Latch(Result which);
    bool Latched() const { return result != Result::None; }
    bool TakesTaps() const { return gates.Open(); }
    bool TutorialLeads() const { return static_cast<bool>(tutorial); }
    // A continue after a loss: play goes on, and a later result counts again.
    void Reopen();

protected:
    void OnCreate() override;
};
