/*
 * Checks how a Gradient turns a time into a colour: colour and alpha have their own key lists,
 * each blended linearly between neighbouring keys and held constant outside them. The cases also
 * cover empty lists, a single key and two keys at the same time.
 */
#include <gtest/gtest.h>

#include "Engine/Render/Gradient.h"

using namespace Engine;

namespace {

struct GradientCase {
    float t;
    Color expected;
};

void ExpectColor(Color actual, Color expected, float t) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << "t=" << t;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << "t=" << t;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << "t=" << t;
    EXPECT_NEAR(actual.a, expected.a, 1e-5f) << "t=" << t;
}

TEST(GradientTest, ColourAndAlphaKeysBlendSeparatelyAndHoldBeyondTheEnds) {
    Gradient g;
    // Keys given out of order: SetKeys sorts them.
    g.SetKeys({{Color::White(), 0.6f}, {Color(1, 0, 0), 0.2f}},
              {{1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.9f}});
    // At 0.4, halfway from red at 0.2 to white at 0.6, green and blue are 0.5. Alpha stays 1 until
    // 0.9 and reaches 0 at 1, so 0.95 gives 0.5.
    const GradientCase cases[] = {
        {-1.0f, {1, 0, 0, 1}},     {0.0f, {1, 0, 0, 1}},        {0.2f, {1, 0, 0, 1}},
        {0.4f, {1, 0.5f, 0.5f, 1}}, {0.6f, {1, 1, 1, 1}},        {0.9f, {1, 1, 1, 1}},
        {0.95f, {1, 1, 1, 0.5f}},  {1.0f, {1, 1, 1, 0}},        {2.0f, {1, 1, 1, 0}},
    };
    for (const auto& c : cases) ExpectColor(g.Evaluate(c.t), c.expected, c.t);
}

TEST(GradientTest, MissingKeysMeanOpaqueWhite) {
    Gradient none;
    ExpectColor(none.Evaluate(0.5f), Color::White(), 0.5f);

    Gradient onlyAlpha;
    onlyAlpha.SetKeys({}, {{0.0f, 0.0f}, {1.0f, 1.0f}});
    ExpectColor(onlyAlpha.Evaluate(0.25f), {1, 1, 1, 0.25f}, 0.25f);

    Gradient onlyColor;
    onlyColor.SetKeys({{Color::Black(), 0.5f}}, {});
    // A lone key applies at all times, even before its own.
    ExpectColor(onlyColor.Evaluate(0.1f), Color::Black(), 0.1f);
}

TEST(GradientTest, KeysAtTheSameTimeJumpWithoutDividingByZero) {
    Gradient g;
    // Black is given first and must stay first after sorting, since it holds before 0.5 and white
    // after. The samples avoid 0.5 itself.
    g.SetKeys({{Color::Black(), 0.5f}, {Color::White(), 0.5f}}, {});
    ExpectColor(g.Evaluate(0.25f), Color::Black(), 0.25f);
    ExpectColor(g.Evaluate(0.75f), Color::White(), 0.75f);
}

}  // namespace
