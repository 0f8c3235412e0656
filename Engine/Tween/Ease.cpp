// Robert Penner's easing equations, on progress t in [0, 1] with start 0, change 1, duration 1.
#include <cmath>

#include "Engine/Tween/Tween.h"

namespace Engine {

namespace {

constexpr float BackOvershoot = 1.70158f;
constexpr float BackInOutScale = 1.525f;  // Penner's in-out back scales the overshoot
constexpr float ElasticPeriod = 0.3f;
constexpr float ElasticInOutPeriod = 0.3f * 1.5f;
// Its square is 7.5625, the factor below, so the first arc, BounceHeight * t * t, reaches 1 at t =
// 1 / 2.75. Changing one without the other breaks that.
constexpr float BounceSpan = 2.75f;
constexpr float BounceHeight = 7.5625f;

float OutBounce(float t) {
    if (t < 1.0f / BounceSpan) return BounceHeight * t * t;
    if (t < 2.0f / BounceSpan) {
        t -= 1.5f / BounceSpan;
        return BounceHeight * t * t + 0.75f;
    }
    if (t < 2.5f / BounceSpan) {
        t -= 2.25f / BounceSpan;
        return BounceHeight * t * t + 0.9375f;
    }
    t -= 2.625f / BounceSpan;
    return BounceHeight * t * t + 0.984375f;
}

float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }

// The rising wave of the elastic curves, 2^(10 u) sin((u - p / 4) 2 pi / p); the out curves
// use its mirror 2^(-10 u) sin((u - p / 4) 2 pi / p).
float ElasticRise(float u, float period) {
    return std::pow(2.0f, 10.0f * u) * std::sin((u - period / 4.0f) * 2.0f * Pi / period);
}
// At u = 0 the sine is -1, and so is the result. OutElastic adds 1 and so starts from 0;
// InOutElastic halves it first and so passes its middle at 0.5.
float ElasticFall(float u, float period) {
    return std::pow(2.0f, -10.0f * u) * std::sin((u - period / 4.0f) * 2.0f * Pi / period);
}

float Power(float t, int n) {
    float result = 1.0f;
    for (int i = 0; i < n; ++i) result *= t;
    return result;
}

float InPower(float t, int n) { return Power(t, n); }
float OutPower(float t, int n) { return 1.0f - Power(1.0f - t, n); }
float InOutPower(float t, int n) {
    // The factor 2^(n-1) makes both halves meet at 0.5. For n = 2, t = 0.25 gives 2 * 0.0625 =
    // 0.125, and its mirror t = 0.75 gives 1 - 0.25 / 2 = 0.875.
    if (t < 0.5f) return Power(2.0f, n - 1) * Power(t, n);
    return 1.0f - Power(2.0f - 2.0f * t, n) / 2.0f;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    // The ends are returned exactly because some formulas miss them: InExpo at 0 would give 2^-10,
    // about 0.001. Progress outside the range is clamped by the same two tests.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * Pi / 2.0f);
        case Ease::OutSine: return std::sin(t * Pi / 2.0f);
        case Ease::InOutSine: return -(std::cos(Pi * t) - 1.0f) / 2.0f;
        case Ease::InQuad: return InPower(t, 2);
        case Ease::OutQuad: return OutPower(t, 2);
        case Ease::InOutQuad: return InOutPower(t, 2);
        case Ease::InCubic: return InPower(t, 3);
        case Ease::OutCubic: return OutPower(t, 3);
        case Ease::InOutCubic: return InOutPower(t, 3);
        case Ease::InQuart: return InPower(t, 4);
        case Ease::OutQuart: return OutPower(t, 4);
        case Ease::InOutQuart: return InOutPower(t, 4);
        case Ease::InQuint: return InPower(t, 5);
        case Ease::OutQuint: return OutPower(t, 5);
        case Ease::InOutQuint: return InOutPower(t, 5);
        case Ease::InExpo: return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - Power(2.0f - 2.0f * t, 2)) + 1.0f) / 2.0f;
        case Ease::InElastic: return -ElasticRise(t - 1.0f, ElasticPeriod);
        case Ease::OutElastic: return ElasticFall(t, ElasticPeriod) + 1.0f;
        case Ease::InOutElastic:
            return t < 0.5f ? -ElasticRise(2.0f * t - 1.0f, ElasticInOutPeriod) / 2.0f
                            : ElasticFall(2.0f * t - 1.0f, ElasticInOutPeriod) / 2.0f + 1.0f;
        // Runs below 0 before it rises: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
        // OutBack mirrors this and passes 1, so callers must accept results outside 0 to 1.
        case Ease::InBack: return t * t * ((BackOvershoot + 1.0f) * t - BackOvershoot);
        case Ease::OutBack: {
            float u = t - 1.0f;
            return u * u * ((BackOvershoot + 1.0f) * u + BackOvershoot) + 1.0f;
        }
        case Ease::InOutBack: {
            // About 2.595. With it t = 0.25 becomes u = 0.5 and gives 0.125 * (1.797 - 2.595),
            // about -0.1.
            float s = BackOvershoot * BackInOutScale;
            float u = 2.0f * t;
            if (u < 1.0f) return 0.5f * u * u * ((s + 1.0f) * u - s);
            u -= 2.0f;
            return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
        }
        case Ease::InBounce: return InBounce(t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? InBounce(2.0f * t) / 2.0f : OutBounce(2.0f * t - 1.0f) / 2.0f + 0.5f;
    }
    // Reached only by a value that matches no case above; it then acts as Linear.
    return t;
}

}  // namespace Engine
