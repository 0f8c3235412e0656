#pragma once
// The daily puzzle's side of the game flow: which day it is, whether the scene being played is
// the daily one, the streak of days won in a row, and the daily's own analytics events. The
// daily puzzle never moves the main levels' position: while it is played, LevelManager reports
// to it instead of advancing.
//
//   DailyPuzzle::today = 20'811;                         // days since 1970-01-01, set by Main
//   if (DailyPuzzle::Instance) DailyPuzzle::Instance->Won();   // in the daily scene only
//   int streak = DailyPuzzle::Streak();
//
// The streak lives in the store: "dailyStreak" (days won in a row, the last of them
// "dailyLastWonDay") and "dailyBestStreak". Winning the same day again counts once; a day
// missed starts the streak over at 1.
#include <cstdint>
#include <vector>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"
#include "Rules/GridPosition.h"

class DailyPuzzle : public Engine::Component {
public:
    static constexpr const char* SceneName = "Daily";
    static constexpr const char* StreakKey = "dailyStreak";
    static constexpr const char* LastWonDayKey = "dailyLastWonDay";
    static constexpr const char* BestStreakKey = "dailyBestStreak";
    static constexpr const char* StartEvent = "daily_start";
    static constexpr const char* CompleteEvent = "daily_complete";
    static constexpr const char* FailEvent = "daily_fail";

    // Today as days since 1970-01-01; 0 when nobody told the game (then there is no daily).
    static int64_t today;
    // Present exactly while the daily scene is played.
    static Engine::Ref<DailyPuzzle> Instance;

    int64_t day = 0;  // the date of the puzzle being played
    // The winning order it was proven by, and the seconds between its taps that let each move
    // settle: what the game playing itself taps (it knows no level file for the daily).
    std::vector<GridPosition> solution;
    double tapGap = 0.0;

    void Started();
    void Won();
    void Lost();

    // The streak as it stands today: a streak whose last win is older than yesterday is over.
    static int Streak();
    static int BestStreak();
    // The streak after a win on `day`, given the stored one (the rule, for the tests too).
    static int StreakAfterWin(int streak, int64_t lastWonDay, int64_t day);

protected:
    void OnCreate() override;

private:
    bool reported_ = false;
};
