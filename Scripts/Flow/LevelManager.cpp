#include "Scripts/Flow/LevelManager.h"

#include "Core/Patterns/ClaimInstance.h"
#include <algorithm>
#include <string>

#include "Engine/Log/Log.h"
#include "Engine/Services/Analytics.h"
#include "Engine/Store/Store.h"
#include "Scripts/Flow/ABManager.h"
#include "Scripts/Flow/DailyPuzzle.h"
#include "Scripts/Flow/ScenesManager.h"
#include "Scripts/Flow/ScoreManager.h"
#include "Scripts/Flow/WinStars.h"
#include "Scripts/UI/MoneyFormat.h"
#include "Scripts/UI/UIManager.h"

using namespace Engine;

Ref<LevelManager> LevelManager::Instance;

namespace {
// The balance as the reports carry it: "F0", a whole number without separators.
Analytics::Params CoinParams() {
    const double coin = ScoreManager::Instance ? ScoreManager::Instance->coin : 0.0;
    return {{LevelManager::CoinAmountParam, MoneyFormat::FixedDecimals(coin, 0)}};
}
}  // namespace

void LevelManager::OnCreate() {
    MakeSingleton();
    totalPlayedLevel = ReadCounter(TotalPlayedLevelKey, 1);
    totalPlayedLevelToDisplay = ReadCounter(TotalPlayedLevelToDisplayKey, totalPlayedLevel);
    isAudio = ReadSwitch(AudioKey);
    isVibration = ReadSwitch(VibrationKey);
}

TapGates* LevelManager::Gates() {
    if (!statusHandedIn_) return &ownGates_;
    if (LevelStatus* status = status_.Get()) return &status->gates;
    if (!toldStatusGone_) {
        toldStatusGone_ = true;
        Log::Error("'{}': the level state is gone before its level manager; the board takes no more taps", Name());
    }
    return nullptr;
}

TapGate::operator bool() const {
    // Closed: not playable, finished, in a menu.
    static constexpr TapGates Closed{false, true, true};
    const TapGates* gates = owner_.Gates();
    return (gates ? *gates : Closed).*gate_;
}

TapGate& TapGate::operator=(bool value) {
    if (TapGates* gates = owner_.Gates()) gates->*gate_ = value;
    return *this;
}

void LevelManager::MakeSingleton() { Core::Patterns::ClaimInstance(Instance, *this); }

bool LevelManager::ReadSwitch(const char* key) { return Store::GetInt(key, 1) == 1; }

int LevelManager::ReadCounter(const char* key, int fallback) {
    const int stored = Store::GetInt(key, fallback);
    const int counter = std::clamp(stored, 1, MaxCounter);
    if (counter != stored) Log::Warning("store: \"{}\" is {}; it counts from 1 to {}, so it reads {}", key, stored, MaxCounter, counter);
    return counter;
}

void LevelManager::OnStart() {
    _aBManager = ABManager::Instance;
    _uIManager = UIManager::Instance;
    _scenesManager = ScenesManager::Instance;
    if (_uIManager) _uIManager->AssignToggleSettings();
    LevelStarted();
    if (_uIManager) _uIManager->StartUpdates();
}

void LevelManager::LevelStarted() {
    if (DailyPuzzle::Instance) return DailyPuzzle::Instance->Started();  // the daily has its own reports
    Analytics::LevelStarted(totalPlayedLevelToDisplay, CoinParams());
}

void LevelManager::LevelComplete() {
    isLevelCompleteEventSent = true;
    if (DailyPuzzle::Instance) {
        // The daily puzzle pays its coins and keeps its streak, but never moves the levels on.
        Store::Batch daily;
        if (isLevelCompleted && ScoreManager::Instance) ScoreManager::Instance->BankReward();
        if (isLevelCompleted) DailyPuzzle::Instance->Won();
        return;
    }
    // The coins of this level are not in the balance yet: the next-level button credits them.
    const bool removeAds = ABManager::Instance && ABManager::Instance->isRemoveAdsOn;
    if (!removeAds) Analytics::LevelCompleted(totalPlayedLevelToDisplay, CoinParams());
    // The counters, the new position and a won level's reward are one save: a kill leaves all of
    // them or none.
    Store::Batch completion;
    if (isLevelCompleted && ScoreManager::Instance) ScoreManager::Instance->BankReward();
    IncreaseLevelIndex();
}

void LevelManager::LevelFail() {
    WinStars::RememberLoss();  // a win of this level later earns fewer stars
    if (DailyPuzzle::Instance) return DailyPuzzle::Instance->Lost();
    Analytics::LevelFailed(totalPlayedLevelToDisplay, CoinParams());
}

void LevelManager::GetNextLevel() {
    if (ScenesManager::Instance) ScenesManager::Instance->LoadScene();
}

void LevelManager::IncreaseLevelIndex() {
    Store::Batch advance;
    totalPlayedLevel = std::min(totalPlayedLevel + 1, MaxCounter);
    Store::SetInt(TotalPlayedLevelKey, totalPlayedLevel);

    // The stage is read before ScenesManager moves it on: inside a bundle the shown number stays
    // (a bundle whose later stages cannot be played ends here).
    ScenesManager* scenes = ScenesManager::Instance.Get();
    const bool bundleGoesOn = ABManager::Instance && ABManager::Instance->isLevelBundleSystemOn && scenes &&
                              scenes->BundleGoesOn();
    if (!bundleGoesOn) totalPlayedLevelToDisplay = std::min(totalPlayedLevelToDisplay + 1, MaxCounter);
    Store::SetInt(TotalPlayedLevelToDisplayKey, totalPlayedLevelToDisplay);

    if (scenes) scenes->IncreaseLevelIndex();
}

void LevelManager::FailDecreaseLevelIndex() {
    ScenesManager* scenes = ScenesManager::Instance.Get();
    if (!scenes) return;
    const int stages = std::clamp(scenes->groupLevelIndex, 0, totalPlayedLevel - 1);
    Store::Batch rewind;
    totalPlayedLevel -= stages;
    scenes->levelIndex -= stages;
    scenes->groupLevelIndex = 0;
    Store::SetInt("LevelIndex", scenes->levelIndex);
    Store::SetInt(TotalPlayedLevelKey, totalPlayedLevel);
    Store::SetInt("groupLevelIndex", 0);
}

void LevelManager::PopUpOpened(SceneObject* popUp) {
    // A pop-up is listed once however often it is opened, so one close is enough to remove it.
    if (std::find(activePopUps.begin(), activePopUps.end(), popUp) == activePopUps.end())
        activePopUps.emplace_back(popUp);
    isInMenu = true;
}

void LevelManager::PopUpClosed(SceneObject* popUp) {
    auto it = std::find(activePopUps.begin(), activePopUps.end(), popUp);
    if (it != activePopUps.end()) activePopUps.erase(it);
    // With two pop-ups open, closing one leaves the board blocked until the other closes too.
    if (activePopUps.empty()) isInMenu = false;
}

void LevelManager::AssignSettings() {
    isVibration = ReadSwitch(VibrationKey);
    isAudio = ReadSwitch(AudioKey);
}

void LevelManager::OnQuit() {
    if (!isLevelCompleted) return;
    // The reward is credited before LevelComplete, so a report sent from here carries the balance
    // after the update. The two flags are checked separately because either half may already be
    // done.
    if (!isGainedThisLevelCoin && ScoreManager::Instance) {
        ScoreManager::Instance->UpdateCoin(ScoreManager::Instance->thisLevelReward, "level_complete");
        isGainedThisLevelCoin = true;
    }
    if (!isLevelCompleteEventSent) LevelComplete();
}
