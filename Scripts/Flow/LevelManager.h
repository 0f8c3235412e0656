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
// under their own names; a manager made without a level state keeps its own.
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

class LevelManager : public Engine::Component {
    // The level state's gates when the builder hands one in, else this manager's own.
    TapGates ownGates_;
    TapGates& gates_;

public:
    LevelManager() : gates_(ownGates_) {}
    explicit LevelManager(LevelStatus& status) : gates_(status.gates) {}

    static constexpr const char* TotalPlayedLevelKey = "totalPlayedLevel";
    static constexpr const char* TotalPlayedLevelToDisplayKey = "totalPlayedLevelToDisplay";
    static constexpr const char* AudioKey = "isAudio";
    static constexpr const char* VibrationKey = "isVibration";
    static constexpr const char* CoinAmountParam = "current_coin_amount";
    // The counters stay within 1 to this, so no save can make them wrap or show nonsense.
    static constexpr int MaxCounter = 1'000'000'000;

    static Engine::Ref<LevelManager> Instance;
    bool& isGamePlayable = gates_.isGamePlayable;
    bool& isGameFinished = gates_.isGameFinished;
    bool isLevelCompleted = false;  // the level was won: what it pays is owed even on quit
    bool isGainedThisLevelCoin = false;
    bool isLevelCompleteEventSent = false;
    bool isPlayingTutorial = false;
    bool& isInMenu = gates_.isInMenu;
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
