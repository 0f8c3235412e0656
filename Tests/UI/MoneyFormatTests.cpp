/*
 * Pins down how amounts turn into short texts with a unit suffix, in variants that differ in how
 * many decimals they keep.
 */
#include <gtest/gtest.h>

#include "Scripts/UI/MoneyFormat.h"

TEST(MoneyFormat, CoinCounterNotation) {
    // The unit is chosen before rounding, so 999999 gives 1000K and not 1M. Trailing zeros go, so
    // 1005 shows as 1K. Suffix case matters: q is 1e15 and Q is 1e18.
    const std::pair<double, const char*> cases[] = {
        {0, "0"},          {999, "999"},       {999.5, "1000"},   {1000, "1K"},         {1234, "1.23K"},
        {1500, "1.5K"},    {1005, "1K"},       {999999, "1000K"}, {1000000, "1M"},      {12345678, "12.35M"},
        {2.5e9, "2.5B"},   {5e59, "500Oc"},    {1e15, "1q"},      {1e18, "1Q"},         {1e21, "1s"},
        {1e24, "1S"},      {1125, "1.12K"},    {1135, "1.14K"},
    };
    for (auto [amount, text] : cases) EXPECT_EQ(MoneyFormat::NoDecimalBeforeThousand(amount), text) << amount;
}

TEST(MoneyFormat, OneAndNoDecimalNotations) {
    EXPECT_EQ(MoneyFormat::OneDecimal(999), "999.0");
    EXPECT_EQ(MoneyFormat::OneDecimal(1500), "1.5K");
    EXPECT_EQ(MoneyFormat::OneDecimal(999999), "1000.0K");
    EXPECT_EQ(MoneyFormat::NoDecimal(1500), "2K");
    EXPECT_EQ(MoneyFormat::NoDecimal(2499), "2K");
    // A half goes up here, to 3K and not to the even 2K.
    EXPECT_EQ(MoneyFormat::NoDecimal(2500), "3K");
    EXPECT_EQ(MoneyFormat::FixedDecimals(2.5, 0), "3");
    // Rounding to zero must not leave a minus sign.
    EXPECT_EQ(MoneyFormat::FixedDecimals(-0.2, 0), "0");
}
