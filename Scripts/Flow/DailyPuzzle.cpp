#include "Scripts/Flow/DailyPuzzle.h"

#include <algorithm>

#include "Engine/Services/Analytics.h"
#include "Engine/Store/Store.h"

using namespace Engine;

int64_t DailyPuzzle::today = 0;
Ref<DailyPuzzle> DailyPuzzle::Instance;

namespace {
// The store keeps ints: a day count fits one until the year 5.8 million.
int64_t LastWonDay() { return Store::GetInt(DailyPuzzle::LastWonDayKey, 0); }

Analytics::Params DailyParams(int64_t day) {
    return {{"daily_day", static_cast<int>(day)}, {"daily_streak", DailyPuzzle::Streak()}};
}
}  // namespace

void DailyPuzzle::OnCreate() { Instance = this; }

int DailyPuzzle::StreakAfterWin(int streak, int64_t lastWonDay, int64_t day) {
    if (lastWonDay == day) return std::max(streak, 1);
    if (lastWonDay == day - 1) return std::max(streak, 0) + 1;
    return 1;
}

int DailyPuzzle::Streak() {
    const int streak = std::max(Store::GetInt(StreakKey, 0), 0);
    const int64_t last = LastWonDay();
    return today > 0 && (last == today || last == today - 1) ? streak : 0;
}

int DailyPuzzle::BestStreak() { return std::max(Store::GetInt(BestStreakKey, 0), 0); }

void DailyPuzzle::Started() { Analytics::Event(StartEvent, 0, DailyParams(day)); }

void DailyPuzzle::Won() {
    if (reported_) return;
    reported_ = true;
    const int streak = StreakAfterWin(Store::GetInt(StreakKey, 0), LastWonDay(), day);
    {
        Store::Batch win;  // the streak and its day land together
        Store::SetInt(StreakKey, streak);
        Store::SetInt(LastWonDayKey, static_cast<int>(day));
        Store::SetInt(BestStreakKey, std::max(streak, BestStreak()));
    }
    Analytics::Event(CompleteEvent, 0, DailyParams(day));
}

void DailyPuzzle::Lost() { Analytics::Event(FailEvent, 0, DailyParams(day)); }
