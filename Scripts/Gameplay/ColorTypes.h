#pragma once
// A key's value, which is also the index of its palette entry. A merge of value k gives k + 1.
#include <cstdint>

#include "Rules/RowRules.h"

enum class ColorTypes : int32_t {
    ClaretRed = 0,
    DarkBlue = 1,
    Brown = 2,
    Blue = 3,
    Purple = 4,
    Pink = 5,
    Yellow = 6,
    WaterGreen = 7,
    Orange = 8,
    Green = 9,
    Glass = 10,
};

constexpr int ColorTypeCount = 11;
constexpr int MaxKeyValue = ColorTypeCount - 1;
// The palette ends where the rules stop merging.
static_assert(MaxKeyValue == RowRules::LastValue);
