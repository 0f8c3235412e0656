#pragma once
// What the win screen's stars say: three for a level won on the first try, two for one won after
// a loss of it, one for one won with help bought (a hint or a continue), whatever came before.
//
//   WinStars::RememberLoss();                       // at every loss
//   int stars = WinStars::Count(WinStars::LostBefore(), usedHelp);
//   caption->text = WinStars::Caption(stars);
//
// The loss is kept in the store so that it outlives the restart and a closed game: "lostLevel"
// holds the "totalPlayedLevel" of the last main level lost (each level has its own, as the counter
// moves on with every completion), "dailyLostDay" the date of the last daily lost.
namespace WinStars {

inline constexpr const char* LostLevelKey = "lostLevel";
inline constexpr const char* LostDailyKey = "dailyLostDay";
inline constexpr int Most = 3;

int Count(bool lostBefore, bool helped);
const char* Caption(int stars);

// The level being played (the daily, in its scene) was lost, now or before.
void RememberLoss();
bool LostBefore();

}  // namespace WinStars
