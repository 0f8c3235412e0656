/*
 * Keeps the daily puzzle's win streak in the store, reports its events and words the lines the
 * player reads. A play goes through Started and then Won or Lost. Won writes the streak, its day
 * and the best streak, which Streak, BestStreak and InfoLine later read back against today's date.
 */
#include "Scripts/Flow/DailyPuzzle.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <fmt/format.h>

#include "Engine/Services/Analytics.h"
#include "Engine/Store/Store.h"
#include "Engine/Time/Time.h"

using namespace Engine;

int64_t DailyPuzzle::today = 0;
double DailyPuzzle::secondsToNextDay = -1.0;
Ref<DailyPuzzle> DailyPuzzle::Instance;

namespace {
// The store keeps ints: a day count fits one until the year 5.8 million.
int64_t LastWonDay() { return Store::GetInt(DailyPuzzle::LastWonDayKey, 0); }

Analytics::Params DailyParams(int64_t day) {
    return {{"daily_day", static_cast<int>(day)}, {"daily_streak", DailyPuzzle::Streak()}};
}
}  // namespace

void DailyPuzzle::OnCreate() { Instance = this; }

// With a streak of 3 last won on day 100, a win on day 101 gives 4, on day 100 again 3, and on day
// 102 gives 1.
int DailyPuzzle::StreakAfterWin(int streak, int64_t lastWonDay, int64_t day) {
    if (lastWonDay == day) return std::max(streak, 1);
    if (lastWonDay == day - 1) return std::max(streak, 0) + 1;
    return 1;
}

int DailyPuzzle::Streak() {
    const int streak = std::max(Store::GetInt(StreakKey, 0), 0);
    const int64_t last = LastWonDay();
    // Yesterday's win still counts, since today's puzzle can yet extend the streak.
    return today > 0 && (last == today || last == today - 1) ? streak : 0;
}

int DailyPuzzle::BestStreak() { return std::max(Store::GetInt(BestStreakKey, 0), 0); }

void DailyPuzzle::Started() {
    // Must be read before Won stores this day as the last won one; afterwards every play would
    // look already paid.
    paidBefore_ = day > 0 && LastWonDay() == day;
    Analytics::Event(StartEvent, 0, DailyParams(day));
}

std::string DailyPuzzle::DateText(int64_t day) {
    static constexpr const char* Weekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* Months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    using namespace std::chrono;
    // Day 0 is Thu 1 Jan. The weekday encoding starts at 0 for Sunday, matching the table, while
    // months start at 1, hence the subtraction below.
    const sys_days date{days{day}};
    const year_month_day ymd{date};
    return fmt::format("{} {} {}", Weekdays[weekday{date}.c_encoding()], static_cast<unsigned>(ymd.day()),
                       Months[static_cast<unsigned>(ymd.month()) - 1]);
}

std::string DailyPuzzle::WaitText(double seconds) {
    // Rounds up with a floor of one minute: 61 s reads "2 min", 18,720 s reads "5 h 12 min".
    const long long minutes = std::max(1LL, static_cast<long long>(std::ceil(seconds / 60.0)));
    if (minutes < 60) return fmt::format("{} min", minutes);
    if (minutes % 60 == 0) return fmt::format("{} h", minutes / 60);
    return fmt::format("{} h {} min", minutes / 60, minutes % 60);
}

std::string DailyPuzzle::InfoLine() const {
    return fmt::format("{}  \u00b7  Streak {}", DateText(day), Streak());
}

std::string DailyPuzzle::WinNote() const {
    if (secondsToNextDay < 0.0) return "Next daily tomorrow";
    const double left = secondsToNextDay - Time::RealNow();
    if (left <= 0.0) return "A new daily is out";
    return "Next daily in " + WaitText(left);
}

void DailyPuzzle::Won() {
    if (reported_) return;
    reported_ = true;
    // Worked out before the writes below replace the stored streak and day it depends on.
    const int streak = StreakAfterWin(Store::GetInt(StreakKey, 0), LastWonDay(), day);
    {
        Store::Batch win;  // the streak and its day land together
        Store::SetInt(StreakKey, streak);
        Store::SetInt(LastWonDayKey, static_cast<int>(day));
        Store::SetInt(BestStreakKey, std::max(streak, BestStreak()));
    }
    // Sent after the writes, because DailyParams looks the streak up in the store again.
    Analytics::Event(CompleteEvent, 0, DailyParams(day));
}

void DailyPuzzle::Lost() { Analytics::Event(FailEvent, 0, DailyParams(day)); }
