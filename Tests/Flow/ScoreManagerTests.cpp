/*
 * Plays levels through FlowRun to check how the coin balance is read from the store, changed and
 * written back, and when a level's reward becomes known. The balance lives between scenes as text
 * under "coin", so a test that starts from a given balance has to store it before Play.
 */
#include <gtest/gtest.h>

#include "Engine/Services/ServicesContext.h"

#include "Engine/Log/Log.h"
#include "Tests/Flow/FlowFixture.h"

using namespace FlowTests;

TEST(ScoreManager, EmptyStoreStartsAtZeroAndTheRewardIsKnownAfterTheBoardRegisters) {
    FlowRun run(Bundles, {TestLevels::TextLevel({".....000......"}, 3, {1, 3})});
    run.Play();
    EXPECT_EQ(run.Score().coin, 0.0);
    EXPECT_EQ(run.UI().coinText->text, "0");
    EXPECT_EQ(run.Score().thisLevelReward, 0.0);
    // Stops two steps short of the delay to show the reward is still 0, then crosses it: goals 1
    // and 3 give 4.
    run.RunFor(ScoreManager::RewardDelay - 2 * FlowRun::Step);
    EXPECT_EQ(run.Score().thisLevelReward, 0.0);
    run.RunFor(2 * FlowRun::Step);
    EXPECT_EQ(run.Score().thisLevelReward, 4.0) << "the sum of the goal values";
}

TEST(ScoreManager, ASpendBeyondTheBalanceIsRefusedSilently) {
    struct Case {
        double balance;
        double amount;
        double after;
        int events;
    };
    // Spending 5 of 3 changes nothing and raises no event, while spending 5 of 5 is allowed and
    // leaves 0. A NaN amount is ignored, and 950 + 300 shows that earning raises the same event.
    const Case cases[] = {{3, -5, 3, 0}, {5, -5, 0, 1}, {5, std::nan(""), 5, 0}, {950, 300, 1250, 1}};
    for (const Case& c : cases) {
        FlowRun run(Bundles);
        Store::SetString("coin", ScoreManager::CoinToText(c.balance));
        run.Play();
        int events = 0;
        // Added after Play, so only events from the UpdateCoin call are counted.
        run.Score().coinSpend.AddListener([&] { ++events; });
        run.Score().UpdateCoin(c.amount, "test");
        EXPECT_EQ(run.Score().coin, c.after) << c.balance << " + " << c.amount;
        EXPECT_EQ(events, c.events) << c.balance << " + " << c.amount;
        EXPECT_EQ(Store::GetString("coin"), ScoreManager::CoinToText(c.after));
    }
}

TEST(ScoreManager, TheBalanceCarriesToTheNextSceneThroughTheStore) {
    FlowRun run(Bundles);
    run.Play();
    run.Score().UpdateCoin(37, "level_complete");
    run.Score().UpdateCoin(37, "level_complete");  // no guard against repetition
    EXPECT_EQ(Store::GetString("coin"), "74");
    run.Play();
    EXPECT_EQ(run.Score().coin, 74.0);
    EXPECT_EQ(run.UI().coinText->text, "74");
}

TEST(ScoreManager, ADamagedStoredBalanceStartsFromZeroWithAWarning) {
    for (const char* stored : {"12abc", "", "-4", "nan", "1e999"}) {
        ServicesContext services;
        Store::SetString("coin", stored);
        Log::Capture log;
        // keepStore lets the run start from the damaged text stored above.
        FlowRun run(Bundles, {}, /*keepStore=*/true);
        run.Play();
        EXPECT_EQ(run.Score().coin, 0.0) << stored;
        EXPECT_TRUE(log.Contains(Log::Level::Warning, "coin")) << stored;
    }
    double value = 0;
    // Twelve digits must survive the trip through text, with no rounding or shortening.
    EXPECT_TRUE(ScoreManager::TryParseCoin(ScoreManager::CoinToText(123456789012.0), value));
    EXPECT_EQ(value, 123456789012.0);
}
