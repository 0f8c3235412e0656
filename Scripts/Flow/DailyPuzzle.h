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
// missed starts the streak over at 1. A date pays its coins once: a replay of a daily already
// won plays for nothing (PaidBefore, known when the daily starts).
//
// What the player reads: the date and the streak under the daily's pill (InfoLine, "Mon 4 Jan ·
// Streak 3"), and on its win screen when the next one comes (WinNote, "Next daily in 5 h 12 min"),
// counted from `secondsToNextDay`, which Main sets with the date, on the engine's real clock.
#include <cstdint>
#include <string>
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
    // Seconds from the game's start to the next date; below 0 when not known (a date given).
    static double secondsToNextDay;
    // Present exactly while the daily scene is played.
    static Engine::Ref<DailyPuzzle> Instance;

    int64_t day = 0;  // the date of the puzzle being played
    // The winning order it was proven by, and the seconds between its taps that let each move
    // settle: what the game playing itself taps (it knows no level file for the daily).
    std::vector<GridPosition> solution;
    double tapGap = 0.0;

    void Started();
    // This date's coins were paid by an earlier win: this play earns none.
    bool PaidBefore() const { return paidBefore_; }
    std::string InfoLine() const;
    std::string WinNote() const;
    // "Mon 4 Jan" of a day count; "In 5 h 12 min" style waits, rounded up to the minute.
    static std::string DateText(int64_t day);
    static std::string WaitText(double seconds);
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
    bool paidBefore_ = false;
};
