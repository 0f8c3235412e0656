#include "Scripts/Flow/DailyButton.h"

#include "Engine/Scene/App.h"
#include "Engine/Store/Store.h"
#include "Engine/Time/Time.h"
#include "Scripts/Flow/DailyPuzzle.h"
#include "Scripts/Flow/LevelManager.h"
#include "Scripts/Flow/ScenesManager.h"
#include "Scripts/Gameplay/GoalController.h"

bool DailyButton::Offered() {
    Engine::App& app = Engine::App::Current();
    // After the tutorial's level: the first level teaches the tap undisturbed.
    const bool pastTutorial = Engine::Store::GetInt(LevelManager::TotalPlayedLevelKey, 1) > 1;
    return DailyPuzzle::today > 0 && pastTutorial && !DailyPuzzle::Instance && app.SceneIndex(DailyPuzzle::SceneName) >= 0;
}

void DailyButton::DoAction() {
    if (isClicked_ || !Offered()) return;
    // Every lock has its key: the safe is opening on a level already won, whose screen pays it.
    if (GoalController::Instance && GoalController::Instance->AllLocksClaimed()) return;
    isClicked_ = true;
    Engine::App::Current().LoadScene(DailyPuzzle::SceneName);
}

bool DailyBackButton::Offered() { return DailyPuzzle::Instance && ScenesManager::Instance; }

void DailyBackButton::DoAction() {
    if (isClicked_ || !Offered() || Engine::Time::SceneTime() < ArmTime) return;
    // A daily already won: its screen shows the win and its Next leads back.
    if (GoalController::Instance && GoalController::Instance->AllLocksClaimed()) return;
    isClicked_ = true;
    ScenesManager::Instance->LoadScene();
}
