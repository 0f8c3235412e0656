#pragma once
// What coins buy, in coins. A level pays the sum of its locks' values (13 on average over the
// shipped levels), so a hint costs about one level's pay and a continue about two.
//
//   if (ScoreManager::Instance->Spend(CoinPrices::Hint, CoinPrices::HintSource)) ShowHint();
namespace CoinPrices {

inline constexpr int Hint = 15;
inline constexpr int Continue = 30;

inline constexpr const char* HintSource = "hint";
inline constexpr const char* ContinueSource = "continue";

}  // namespace CoinPrices
