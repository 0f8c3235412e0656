#pragma once
// The per-level bookkeeper: the two level counters, the audio and vibration switches, the gates
// that decide whether a tap on the board is accepted, and the open pop-ups. It reports the
// start, completion and failure of the level to the analytics service, and on completion
// advances the counters and the level position. One per level scene.
//
//   if (LevelManager::Instance->isGamePlayable && !LevelManager::Instance->isInMenu) ...
//   LevelManager::Instance->PopUpOpened(winScreen);   // the board ignores taps while it is open
//   LevelManager::Instance->LevelComplete();          // report, then advance
//
// Taps on the board are accepted exactly while isGamePlayable is set and isInMenu and
// isGameFinished are clear. These three are the level state's gates (LevelStatus), seen here
// under their own names through a handle; a manager made without a level state keeps its own.
// Should the level state go before the manager, the gates read closed (no tap is taken), what
// is written to them goes nowhere, and the log says so once.
// `totalPlayedLevelToDisplay` is the number the player sees ("Lv 7") and the analytics reports
// carry; with level bundles on it counts bundles.
//
// Level flow and interface talk both ways on purpose: the switches and the level number live
// here and the interface shows them (at the level's start this manager has it set its switches
// and open the gameplay overlay), and the interface reports the player's answer to the win
// screen back here (LevelComplete, PopUpOpened).
#include <vector>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/SceneObject.h"
#include "Scripts/Gameplay/LevelStatus.h"

class UIManager;
class ABManager;
class ScenesManager;
class LevelManager;

// One tap gate under its designed name: reads and writes as a bool, and reaches the gate through
// its manager, which knows whether the level state still lives.
class TapGate {
public:
    TapGate(LevelManager& owner, bool TapGates::*gate) : owner_(owner), gate_(gate) {}
    TapGate(const TapGate&) = delete;
    operator bool() const;
    TapGate& operator=(bool value);
    TapGate& operator=(const TapGate& other) { return *this = static_cast<bool>(other); }

private:
    LevelManager& owner_;
    bool TapGates::*gate_;
};

class LevelManager : public Engine::Component {
    friend class TapGate;
    // The level state's gates when the builder hands one in, else this manager's own; nullptr
    // once the level state handed in is gone (told in the log the first time).
    TapGates* Gates();
    TapGates ownGates_;
    Engine::Ref<LevelStatus> status_;
    bool statusHandedIn_ = false;
    bool toldStatusGone_ = false;

public:
    LevelManager() = default;
    explicit LevelManager(LevelStatus& status) : status_(&status), statusHandedIn_(true) {}

    static constexpr const char* TotalPlayedLevelKey = "totalPlayedLevel";
    static constexpr const char* TotalPlayedLevelToDisplayKey = "totalPlayedLevelToDisplay";
    static constexpr const char* AudioKey = "isAudio";
    static constexpr const char* VibrationKey = "isVibration";
    static constexpr const char* CoinAmountParam = "current_coin_amount";
    // The counters stay within 1 to this, so no save can make them wrap or show nonsense.
    static constexpr int MaxCounter = 1'000'000'000;

    static Engine::Ref<LevelManager> Instance;
    TapGate isGamePlayable{*this, &TapGates::isGamePlayable};
    TapGate isGameFinished{*this, &TapGates::isGameFinished};
    bool isLevelCompleted = false;  // the level was won: what it pays is owed even on quit
    bool isGainedThisLevelCoin = false;
    bool isLevelCompleteEventSent = false;
    bool isPlayingTutorial = false;
    TapGate isInMenu{*this, &TapGates::isInMenu};
    int totalPlayedLevel = 1;
    int totalPlayedLevelToDisplay = 1;
    std::vector<Engine::Ref<Engine::SceneObject>> activePopUps;
    bool isAudio = true;
    bool isVibration = true;

    void MakeSingleton();
    void LevelStarted();
    void LevelComplete();
    void LevelFail();
    void GetNextLevel();
    void IncreaseLevelIndex();
    // Rewinds the current bundle to its first stage.
    void FailDecreaseLevelIndex();
    void PopUpOpened(Engine::SceneObject* popUp);
    void PopUpClosed(Engine::SceneObject* popUp);
    void AssignSettings();

    // A stored switch counts as on only when it holds exactly 1.
    static bool ReadSwitch(const char* key);
    // A stored counter clamped to 1 .. MaxCounter, with a warning when it was outside.
    static int ReadCounter(const char* key, int fallback);

protected:
    void OnCreate() override;
    void OnStart() override;
    // A level won but not yet left (the next-level button credits the coins) pays its reward
    // and reports its completion when the app quits, so nothing the player earned is lost.
    void OnQuit() override;

private:
    bool _isLevelStartEventSent = false;
    Engine::Ref<UIManager> _uIManager;
    Engine::Ref<ABManager> _aBManager;
    Engine::Ref<ScenesManager> _scenesManager;
};
