#include "Scripts/UI/MoneyFormat.h"

#include <cmath>

#include <fmt/format.h>

namespace MoneyFormat {

const std::array<double, SuffixCount> keys = {1e3,  1e6,  1e9,  1e12, 1e15, 1e18, 1e21, 1e24, 1e27, 1e30,
                                              1e33, 1e36, 1e39, 1e42, 1e45, 1e48, 1e51, 1e54, 1e57};
const std::array<const char*, SuffixCount> values = {"K", "M",  "B",  "T",  "q",  "Q",  "s",  "S",  "O", "N",
                                                     "D", "U",  "Du", "Tr", "Qt", "Qd", "Sd", "St", "Oc"};

namespace {

// The suffix index for an amount of at least 1000: the largest threshold not above it.
int SuffixIndex(double amount) {
    for (int i = 0; i < SuffixCount; ++i)
        if (amount < keys[i]) return i - 1;
    return SuffixCount - 1;
}

// "0.##": at most two decimals, trailing zeros and a bare point dropped.
std::string UpToTwoDecimals(double value) {
    std::string text = fmt::format("{:.2f}", value);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text == "-0" ? "0" : text;
}

std::string WithSuffix(double amount, int decimals) {
    if (amount < keys[0]) return FixedDecimals(amount, decimals);
    const int i = SuffixIndex(amount);
    return FixedDecimals(amount / keys[i], decimals) + values[i];
}

}  // namespace

std::string FixedDecimals(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(value * scale) / scale;  // halves away from zero
    std::string text = fmt::format("{:.{}f}", rounded, decimals);
    if (text.rfind("-", 0) == 0 && std::stod(text) == 0.0) text.erase(0, 1);
    return text;
}

std::string NoDecimalBeforeThousand(double amount) {
    if (amount < keys[0]) return FixedDecimals(amount, 0);
    const int i = SuffixIndex(amount);
    // Halves go to the even neighbour here; the quotient is what the division gives, so 1005
    // reads 1.00499... and goes down.
    const double q = std::nearbyint(amount / keys[i] * 100.0) / 100.0;
    return UpToTwoDecimals(q) + values[i];
}

std::string OneDecimal(double amount) { return WithSuffix(amount, 1); }

std::string NoDecimal(double amount) { return WithSuffix(amount, 0); }

}  // namespace MoneyFormat
