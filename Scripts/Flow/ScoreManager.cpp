#include "Scripts/Flow/ScoreManager.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include <fmt/format.h>

#include "Core/Patterns/ClaimInstance.h"
#include "Engine/Log/Log.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Services/Analytics.h"
#include "Engine/Store/Store.h"
#include "Scripts/Board/GridManager.h"
#include "Scripts/Flow/DailyPuzzle.h"
#include "Scripts/Flow/LevelManager.h"
#include "Scripts/UI/UIManager.h"

using namespace Engine;

Ref<ScoreManager> ScoreManager::Instance;

void ScoreManager::OnCreate() {
    MakeSingleton();
    const std::string stored = Store::GetString(CoinKey, "0");
    if (!TryParseCoin(stored, coin)) {
        // Only UpdateCoin writes this key; anything else was damaged outside the game.
        Log::Warning("stored coin balance \"{}\" is not a number; starting from 0", stored);
        coin = 0.0;
    }
    // Listeners must be added after creation, since earlier ones are dropped here.
    coinSpend.RemoveAllListeners();
}

void ScoreManager::MakeSingleton() { Core::Patterns::ClaimInstance(Instance, *this); }

void ScoreManager::OnStart() { StartRoutine(RewardAfterStart()); }

Routine ScoreManager::RewardAfterStart() {
    co_await WaitSeconds{RewardDelay};
    CalculateThisLevelReward();
}

void ScoreManager::CalculateThisLevelReward() {
    // A date's daily pays once: a replay of one already won plays for nothing.
    if (DailyPuzzle::Instance && DailyPuzzle::Instance->PaidBefore()) thisLevelReward = 0.0;
    else if (GridManager::Instance) thisLevelReward = GridManager::Instance->GetReward();
}

void ScoreManager::UpdateCoin(double amount, const std::string& source) {
    const double previous = coin;
    const double updated = previous + amount;
    if (!(updated >= 0.0)) return;  // also refuses NaN
    coin = updated;
    // The credit of a banked reward is already in the save: it only moves into the shown balance.
    if (source == LevelRewardSource && bankedReward > 0.0) bankedReward = std::max(0.0, bankedReward - amount);
    Store::SetString(CoinKey, CoinToText(coin + bankedReward));
    if (UIManager::Instance) UIManager::Instance->UpdateCoinTextInTime(previous);
    coinSpend.Invoke();
}

bool ScoreManager::Spend(double price, const std::string& source) {
    if (!CanPay(price)) return false;
    Store::Batch purchase;  // the coins leave and the purchase is counted in one save
    UpdateCoin(-price, source);
    Store::SetInt(SpentKey, std::min<long long>(Store::GetInt(SpentKey, 0) + static_cast<long long>(price), INT32_MAX));
    const int level = LevelManager::Instance ? LevelManager::Instance->totalPlayedLevelToDisplay : 0;
    Analytics::Event(SpendEvent, level, {{"source", source}, {"price", static_cast<int>(price)}});
    return true;
}

void ScoreManager::TriggerCoinSpendEvent() { coinSpend.Invoke(); }

void ScoreManager::BankReward() {
    if (_isRewardBanked) return;
    _isRewardBanked = true;
    if (!(thisLevelReward > 0.0)) return;
    bankedReward = thisLevelReward;
    Store::SetString(CoinKey, CoinToText(coin + bankedReward));
}

std::string ScoreManager::CoinToText(double amount) {
    // Whole balances as plain digits; anything else in the shortest text that reads back exactly.
    if (amount == std::floor(amount) && std::fabs(amount) < 1e15) return fmt::format("{:.0f}", amount);
    return fmt::format("{}", amount);
}

bool ScoreManager::TryParseCoin(const std::string& text, double& out) {
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old value would
    // be misread.
    errno = 0;
    const double value = std::strtod(begin, &end);
    if (end == begin || errno == ERANGE || !std::isfinite(value) || value < 0.0) return false;
    while (*end == ' ') ++end;
    if (*end != '\0') return false;
    out = value;
    return true;
}
