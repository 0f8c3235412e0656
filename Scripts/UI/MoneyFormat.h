#pragma once
// The short money notation of the coin counter: 1 234 -> "1.23K", 12 345 678 -> "12.35M".
//
// Thresholds are the powers 10^3 .. 10^57 with the suffixes K M B T q Q s S O N D U Du Tr Qt Qd
// Sd St Oc (case matters: "q" is 10^15, "Q" 10^18). An amount is divided by the largest
// threshold not above it and never promoted after rounding (999 999 gives "1000K").
#include <array>
#include <string>

namespace MoneyFormat {

constexpr int SuffixCount = 19;
extern const std::array<double, SuffixCount> keys;
extern const std::array<const char*, SuffixCount> values;

// Below 1000 a whole number; above, two decimals at most ("0.##", halves to even) and a suffix.
std::string NoDecimalBeforeThousand(double amount);
// One decimal everywhere ("F1"): 999 -> "999.0", 1500 -> "1.5K".
std::string OneDecimal(double amount);
// No decimals everywhere ("F0"): 1500 -> "2K", 2499 -> "2K".
std::string NoDecimal(double amount);

// "F0" and "F1": fixed decimals, an exact half rounding away from zero, no group separators.
std::string FixedDecimals(double value, int decimals);

}  // namespace MoneyFormat
