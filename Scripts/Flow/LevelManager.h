#pragma once
// The per-level bookkeeper: the gates that decide whether a tap on the board is accepted, the
// audio and vibration switches and the open pop-ups. One per level scene.
//
//   if (LevelManager::Instance->isGamePlayable && !LevelManager::Instance->isInMenu) ...
//   LevelManager::Instance->PopUpOpened(winScreen);   // the board ignores taps while it is open
//
// Taps on the board are accepted exactly while isGamePlayable is set and isInMenu and
// isGameFinished are clear.
#include <vector>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/SceneObject.h"

class LevelManager : public Engine::Component {
public:
    static Engine::Ref<LevelManager> Instance;
    bool isGamePlayable = true;
    bool isGameFinished = false;
    bool isLevelCompleted = false;
    bool isGainedThisLevelCoin = false;
    bool isLevelCompleteEventSent = false;
    bool isPlayingTutorial = false;
    bool isInMenu = false;
    int totalPlayedLevel = 1;
    int totalPlayedLevelToDisplay = 1;
    std::vector<Engine::Ref<Engine::SceneObject>> activePopUps;
    bool isAudio = true;
    bool isVibration = true;

    void MakeSingleton();
    void PopUpOpened(Engine::SceneObject* popUp);
    void PopUpClosed(Engine::SceneObject* popUp);

protected:
    void OnCreate() override;
};
