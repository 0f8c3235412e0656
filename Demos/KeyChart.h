#pragma once
// `strongbox --scene key-chart`: every key value free (left) and blocked (right), one value a
// row from 0 at the bottom to 10 at the top, seen straight from above under the level light,
// with the numbers left off so the faces show their colour. The screenshot test reads each
// key's face colour at ScreenPointOf and checks that a blocked key still reads as its value.
//
//   Art::BuildKeyChart();
//   Engine::Vec2 at = Art::KeyChart::ScreenPointOf(5, /*blocked*/ true, 540, 1170);
#include "Engine/Math/Math.h"

namespace Art {

struct KeyChart {
    static constexpr float ColumnGap = 1.6f;   // free keys at x = 0, blocked keys at x = ColumnGap
    static constexpr float RowGap = 1.0f;      // value v at z = v * RowGap
    static constexpr float ViewHalfHeight = 6.2f;

    // Pixels from the top left of a width x height frame to the middle of that key's face.
    static Engine::Vec2 ScreenPointOf(int value, bool blocked, int width, int height);
    // Pixels per world unit in a frame of that height.
    static float PixelsPerUnit(int height) { return height / (2.0f * ViewHalfHeight); }
};

void BuildKeyChart();

}  // namespace Art
