// The daily puzzle: every date of a year gives a board that is proven winnable (its recorded
// solution wins in the rules model), that the game's reader takes, and that is the same each time.
#include <gtest/gtest.h>

#include "Scenes/DailyScene.h"
#include "Scripts/Flow/DailyPuzzle.h"
#include "Scripts/Gameplay/GoalController.h"
#include "Scripts/UI/UIManager.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/Flow/DailyButton.h"
#include "Tests/Flow/FlowFixture.h"
#include "Tools/LevelCampaign.h"
#include "Tools/LevelFile.h"
#include "Rules/LevelModel.h"
#include "Tools/LevelScorer.h"
#include "Rules/LevelSolver.h"

namespace Strongbox::Testing {
namespace {

constexpr int64_t FirstDay = 20'454;  // 2026-01-01

TEST(DailyPuzzle, EveryDateOfAYearGivesAProvenLevelTheGameReads) {
    for (int64_t day = FirstDay; day < FirstDay + 365; ++day) {
        const auto level = LevelCampaign::Daily(day);
        ASSERT_TRUE(level) << "day " << day;
        const LevelModel model(*level);
        const auto keys = LevelScorer::KeysOf(model, level->solution);
        ASSERT_TRUE(keys) << "day " << day;
        EXPECT_EQ(LevelSolver(model).Replay(*keys), LevelOutcome::Won) << "day " << day;
        std::string error;
        EXPECT_TRUE(ParseLevelData(LevelFile::ToText(*level), "daily.json", &error)) << error;
        // Its own band, and a decision or two on the way.
        ASSERT_TRUE(level->difficulty);
        EXPECT_GE(level->difficulty->decisions, 2) << "day " << day;
    }
}

TEST(DailyPuzzle, TheSameDateGivesTheSameLevelAndOtherDatesOthers) {
    const std::string first = LevelFile::ToText(*LevelCampaign::Daily(FirstDay + 100));
    EXPECT_EQ(LevelFile::ToText(*LevelCampaign::Daily(FirstDay + 100)), first);
    EXPECT_NE(LevelFile::ToText(*LevelCampaign::Daily(FirstDay + 101)), first);
}

TEST(DailyPuzzle, StreakGrowsOnConsecutiveDaysAndStartsOverAfterAGap) {
    const struct {
        int streak;
        int64_t lastWon, day;
        int after;
    } cases[] = {
        {0, 0, 100, 1},   // the first daily won
        {3, 99, 100, 4},  // the next day
        {4, 100, 100, 4}, // the same day again counts once
        {4, 97, 100, 1},  // days missed: over
    };
    for (const auto& c : cases) EXPECT_EQ(DailyPuzzle::StreakAfterWin(c.streak, c.lastWon, c.day), c.after) << c.streak;
}

// For one test: today is day 20 811, and its daily puzzle a small level won in a few taps.
struct Today {
    Today() {
        DailyPuzzle::today = 20'811;
        DailyScene::maker = [](int64_t) -> std::optional<LevelData> { return FlowTests::WinnableLevel(); };
    }
    ~Today() {
        DailyScene::maker = nullptr;
        DailyPuzzle::today = 0;
    }
};

// Won through the real game: the streak is stored, the daily's own report is sent, and the
// main levels' position stays where it was; the next button goes back to it.
TEST(DailyPuzzle, WinningItKeepsTheStreakAndLeavesTheLevelsWhereTheyWere) {
    FlowTests::FlowRun run(R"({"levels": "1_2_3,4_5_6", "is_level_bundle_system_on": true})");
    Today today;
    DailyScene::Register(run.app);
    run.Play();
    EXPECT_EQ(run.Control("DailyButton"), nullptr);  // not during the tutorial's level
    ASSERT_TRUE(run.WinLevel());
    run.PressNext();
    const int levelIndex = Engine::Store::GetInt("LevelIndex", 0);
    ASSERT_NE(run.Control("DailyButton"), nullptr);
    run.Click("DailyButton");
    run.RunFor(0.1);
    ASSERT_EQ(run.app.ActiveScene().Name(), DailyPuzzle::SceneName);
    EXPECT_EQ(run.Control("DailyButton"), nullptr);  // not offered inside the daily itself
    // The overlay names the daily and shows no bundle: it stands outside the main levels.
    ASSERT_TRUE(UIManager::Instance && UIManager::Instance->levelText);
    EXPECT_EQ(UIManager::Instance->levelText->text, UIManager::DailyText);
    EXPECT_FALSE(UIManager::Instance->levelBundleBarParent && UIManager::Instance->levelBundleBarParent->ActiveInHierarchy());
    ASSERT_TRUE(run.WinLevel());
    EXPECT_EQ(Engine::Store::GetInt(DailyPuzzle::StreakKey, 0), 1);
    EXPECT_EQ(Engine::Store::GetInt(DailyPuzzle::LastWonDayKey, 0), 20'811);
    EXPECT_EQ(Engine::Store::GetInt("LevelIndex", 0), levelIndex);
    bool reported = false;
    for (const auto& report : Engine::Analytics::Reports()) reported |= report.event == DailyPuzzle::CompleteEvent;
    EXPECT_TRUE(reported);
    run.PressNext();
    EXPECT_EQ(run.Level(), 2);
}

// The daily's "Back" leaves it for the main level the player was on: no win, no loss, the
// streak and the position as they were.
TEST(DailyPuzzle, ItsBackButtonReturnsToTheMainLevelsAsTheyWere) {
    FlowTests::FlowRun run(R"({"levels": "1_2_3,4_5_6", "is_level_bundle_system_on": true})");
    Today today;
    DailyScene::Register(run.app);
    run.Play();
    EXPECT_EQ(run.Control("DailyBackButton"), nullptr);  // only inside the daily
    ASSERT_TRUE(run.WinLevel());
    run.PressNext();
    const int levelIndex = Engine::Store::GetInt("LevelIndex", 0);
    run.Click("DailyButton");
    run.RunFor(0.1);
    ASSERT_EQ(run.app.ActiveScene().Name(), DailyPuzzle::SceneName);
    run.Click("DailyBackButton");  // a second tap meant for Daily: the daily stays
    run.RunFor(0.5);
    ASSERT_EQ(run.app.ActiveScene().Name(), DailyPuzzle::SceneName);
    run.TapAll({FlowTests::WinningTaps.front()});
    run.RunFor(DailyBackButton::ArmTime);
    run.Click("DailyBackButton");
    run.RunFor(0.5);
    EXPECT_NE(run.app.ActiveScene().Name(), DailyPuzzle::SceneName);
    EXPECT_EQ(run.Level(), 2);
    EXPECT_EQ(Engine::Store::GetInt("LevelIndex", 0), levelIndex);
    EXPECT_EQ(Engine::Store::GetInt(DailyPuzzle::StreakKey, 0), 0);
    for (const auto& report : Engine::Analytics::Reports()) {
        EXPECT_NE(report.event, DailyPuzzle::CompleteEvent);
        EXPECT_NE(report.event, DailyPuzzle::FailEvent);
    }
    ASSERT_NE(run.Control("DailyButton"), nullptr) << "the way in is offered again";
}

// Every lock has its key and the safe is opening: a tap on Daily then must not take the player
// away from a level already won (its coins and its step on) before the win screen.
TEST(DailyPuzzle, ItsButtonWaitsWhileAWonLevelsSafeOpens) {
    FlowTests::FlowRun run(R"({"levels": "1_2_3,4_5_6", "is_level_bundle_system_on": true})");
    Today today;
    DailyScene::Register(run.app);
    run.Play();
    ASSERT_TRUE(run.WinLevel());
    run.PressNext();
    run.TapAll(FlowTests::WinningTaps);
    while (!GoalController::Instance->AllLocksClaimed() && run.Now() < 30.0) run.RunFor(FlowTests::FlowRun::Step);
    run.RunFor(0.5);
    ASSERT_FALSE(run.UI().winParent->ActiveInHierarchy()) << "the safe should still be opening";
    Engine::Vec3 corners[4];
    run.Control("DailyButton")->GetComponent<Engine::RectTransform>()->WorldCorners(corners);
    const Engine::Vec3 centre = (corners[0] + corners[2]) * 0.5f;
    Engine::Input::InjectTap({centre.x, centre.y});
    ASSERT_TRUE(run.RunUntilShown(run.UI().winParent));
    EXPECT_NE(run.app.ActiveScene().Name(), DailyPuzzle::SceneName);
    run.PressNext();
    EXPECT_EQ(run.Level(), 3);
    EXPECT_EQ(Engine::Store::GetString("coin", "0"), "2");
}

}  // namespace
}  // namespace Strongbox::Testing
