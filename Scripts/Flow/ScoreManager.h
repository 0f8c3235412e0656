#pragma once
// The coin balance and the coins the current level is worth. One per level scene.
//
//   ScoreManager::Instance->UpdateCoin(ScoreManager::Instance->thisLevelReward, "level_complete");
//   ScoreManager::Instance->coinSpend.AddListener([] { ... });   // after every change
//
// The balance lives in the store under "coin" as decimal text and is read back at creation, so
// it carries from scene to scene only through the store. The level's reward (the sum of its
// goal values) is known 0.15 s after the scene starts, once the board has registered.
//
// A won level's reward is banked into the stored balance in the same save as the level's
// completion (BankReward, inside LevelManager's completion), so a kill while the win screen
// shows loses nothing; the next-level button's credit then moves it into the shown balance and
// adds nothing more to the save: the reward is paid once, whatever is killed when.
//
// Spending (a hint, a continue) goes through Spend: the new balance and the running total spent
// ("coinsSpent") are one save, and a price the balance cannot pay changes nothing.
//
//   if (ScoreManager::Instance->Spend(CoinPrices::Continue, "continue")) GrantContinue();
//
// Bank and interface talk both ways on purpose: the interface shows the balance and the level's
// reward, and a change of the balance starts the interface's count-up from the old balance,
// which only the bank knows at that moment (UpdateCoinTextInTime, before `coinSpend`).
#include <string>

#include "Engine/Routine/Routine.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Event.h"

class ScoreManager : public Engine::Component {
public:
    static constexpr float RewardDelay = 0.15f;
    static constexpr const char* CoinKey = "coin";
    static constexpr const char* LevelRewardSource = "level_complete";
    static constexpr const char* SpentKey = "coinsSpent";
    static constexpr const char* SpendEvent = "coins_spent";

    static Engine::Ref<ScoreManager> Instance;
    double coin = 0.0;
    double thisLevelReward = 0.0;
    Engine::Event<> coinSpend;
    // The part of the stored balance not yet shown: a won level's reward before its credit.
    double bankedReward = 0.0;

    void MakeSingleton();
    void CalculateThisLevelReward();
    // Adds `amount` (negative to spend); a change that would leave the balance below zero is
    // refused silently. `source` names where the change came from.
    void UpdateCoin(double amount, const std::string& source);
    void TriggerCoinSpendEvent();
    // Whether the balance pays `price`; Spend takes it (false, and nothing changes, when it cannot).
    bool CanPay(double price) const { return price >= 0.0 && coin >= price; }
    bool Spend(double price, const std::string& source);
    // Stores the balance with this level's reward in it, once per level; call inside the
    // completion's Store::Batch.
    void BankReward();

    // The balance as the store keeps it, and back; a text that is not a plain number reads as
    // nothing.
    static std::string CoinToText(double amount);
    static bool TryParseCoin(const std::string& text, double& out);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    Engine::Routine RewardAfterStart();
    bool _isRewardBanked = false;
};
