// The daily as a daily: its date and streak under its pill, its coins paid once a date (a replay
// plays for nothing), and its win screen saying when the next one comes.
#include <gtest/gtest.h>

#include "Engine/Time/Time.h"
#include "Scenes/DailyScene.h"
#include "Scripts/Flow/DailyPuzzle.h"
#include "Tests/Flow/FlowFixture.h"

using namespace FlowTests;

namespace {

constexpr int64_t ChristmasEve = 20'811;  // 2026-12-24, a Thursday

// Today is Christmas Eve, five hours and a quarter before the next date; its daily is the
// small winnable level.
struct Today {
    Today() {
        DailyPuzzle::today = ChristmasEve;
        DailyPuzzle::secondsToNextDay = Time::RealNow() + 5 * 3600 + 15 * 60;
        DailyScene::maker = [](int64_t) -> std::optional<LevelData> { return WinnableLevel(); };
    }
    ~Today() {
        DailyScene::maker = nullptr;
        DailyPuzzle::today = 0;
        DailyPuzzle::secondsToNextDay = -1.0;
    }
};

void OpenDaily(FlowRun& run) {
    run.Click("DailyButton");
    run.RunFor(0.2);
    ASSERT_EQ(run.app.ActiveScene().Name(), DailyPuzzle::SceneName);
}

}  // namespace

TEST(DailyDate, DatesAndWaitsReadAsAPlayerSaysThem) {
    EXPECT_EQ(DailyPuzzle::DateText(20'454), "Thu 1 Jan");
    EXPECT_EQ(DailyPuzzle::DateText(ChristmasEve), "Thu 24 Dec");
    EXPECT_EQ(DailyPuzzle::DateText(20'513), "Sun 1 Mar");  // after 28 days of February
    const struct {
        double seconds;
        const char* text;
    } waits[] = {{5, "1 min"}, {60, "1 min"}, {61, "2 min"}, {3599, "1 h"}, {3601, "1 h 1 min"}, {5 * 3600 + 12 * 60, "5 h 12 min"}};
    for (const auto& w : waits) EXPECT_EQ(DailyPuzzle::WaitText(w.seconds), w.text) << w.seconds;
}

TEST(DailyDate, ItShowsItsDateAndStreakPaysOnceADateAndSaysWhenTheNextComes) {
    FlowRun run(NoBundles);
    Today today;
    DailyScene::Register(run.app);
    run.Play();
    ASSERT_TRUE(run.WinLevel());
    run.PressNext();
    const double before = run.Score().coin;

    OpenDaily(run);
    Text& info = *run.UI().dailyInfoText;
    EXPECT_TRUE(info.GetSceneObject().ActiveInHierarchy());
    EXPECT_EQ(info.text, "Thu 24 Dec  \u00b7  Streak 0");
    ASSERT_TRUE(run.WinLevel());
    EXPECT_EQ(run.UI().winRewardLabel->text, UIManager::RewardText);
    EXPECT_EQ(run.UI().winNoteText->text.rfind("Next daily in 5 h 1", 0), 0u) << run.UI().winNoteText->text;
    run.PressNext();
    EXPECT_EQ(run.Score().coin, before + 1) << "the first win of the date pays";

    OpenDaily(run);
    EXPECT_EQ(run.UI().dailyInfoText->text, "Thu 24 Dec  \u00b7  Streak 1");
    ASSERT_TRUE(run.WinLevel());
    EXPECT_EQ(run.UI().winRewardLabel->text, UIManager::ReplayRewardText);
    run.RunFor(1.5);
    EXPECT_EQ(run.UI().winScreenEarnedCoinText->text, "0");
    run.PressNext();
    EXPECT_EQ(run.Score().coin, before + 1) << "a replay plays for nothing";
    EXPECT_EQ(Store::GetString("coin"), std::to_string(static_cast<int>(before) + 1));
    EXPECT_EQ(Store::GetInt(DailyPuzzle::StreakKey), 1);
}

TEST(DailyDate, WithoutAClockItSaysTomorrowAndPastMidnightANewOneIsOut) {
    App app;  // its clock
    DailyPuzzle daily;  // not in a scene: only its texts
    DailyPuzzle::secondsToNextDay = -1.0;
    EXPECT_EQ(daily.WinNote(), "Next daily tomorrow");
    DailyPuzzle::secondsToNextDay = 0.0;
    EXPECT_EQ(daily.WinNote(), "A new daily is out");
    DailyPuzzle::secondsToNextDay = -1.0;
}
