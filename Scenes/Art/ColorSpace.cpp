/*
 * Converts colours between sRGB and Lab, measures distance and hue there, and simulates colour
 * blindness. Both directions pass through linear light and XYZ, with white scaled to 1 on each
 * axis. Alpha takes no part in the maths: Lab has no place for it, so FromLab is given it
 * separately.
 */
#include "Scenes/Art/ColorSpace.h"

#include <algorithm>
#include <cmath>

namespace Art {

namespace {

constexpr float WhiteX = 0.95047f, WhiteZ = 1.08883f;
// Epsilon is where the cube root hands over to a straight line. Both branches give 6/29 there,
// about 0.2069, so the curve has no step; changing one constant alone would make one.
constexpr float Epsilon = 216.0f / 24389.0f;
constexpr float Kappa = 24389.0f / 27.0f;

float ToLinear(float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); }
float ToGamma(float v) { return v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1.0f / 2.4f) - 0.055f; }
float F(float t) { return t > Epsilon ? std::cbrt(t) : (Kappa * t + 16.0f) / 116.0f; }
// Tests the cube of f against the same Epsilon, so each value returns through the branch it came
// by.
float InverseF(float f) { return f * f * f > Epsilon ? f * f * f : (116.0f * f - 16.0f) / Kappa; }

}  // namespace

Engine::Vec3 ToLab(Engine::Color c) {
    const float r = ToLinear(c.r), g = ToLinear(c.g), b = ToLinear(c.b);
    const float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / WhiteX;
    const float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
    const float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / WhiteZ;
    return {116.0f * F(y) - 16.0f, 500.0f * (F(x) - F(y)), 200.0f * (F(y) - F(z))};
}

Engine::Color FromLab(Engine::Vec3 lab, float alpha) {
    const float fy = (lab.x + 16.0f) / 116.0f;
    const float x = InverseF(fy + lab.y / 500.0f) * WhiteX;
    const float y = InverseF(fy);
    const float z = InverseF(fy - lab.z / 200.0f) * WhiteZ;
    const float r = 3.2406f * x - 1.5372f * y - 0.4986f * z;
    const float g = -0.9689f * x + 1.8758f * y + 0.0415f * z;
    const float b = 0.0557f * x - 0.2040f * y + 1.0570f * z;
    // The inner clamp cuts off out-of-gamut light before the gamma curve; the outer one catches
    // rounding just past 1.
    auto channel = [](float v) { return std::clamp(ToGamma(std::clamp(v, 0.0f, 1.0f)), 0.0f, 1.0f); };
    return {channel(r), channel(g), channel(b), alpha};
}

float LabDistance(Engine::Color a, Engine::Color b) { return glm::distance(ToLab(a), ToLab(b)); }

float LabHue(Engine::Color c) {
    const Engine::Vec3 lab = ToLab(c);
    // atan2 gives -180 to 180, so negative angles gain a full turn: -90 becomes 270. For greys a
    // and b are near zero and the angle means little.
    const float degrees = std::atan2(lab.z, lab.y) * 180.0f / 3.14159265f;
    return degrees < 0 ? degrees + 360.0f : degrees;
}

const char* ColourVisionName(ColourVision vision) {
    switch (vision) {
        case ColourVision::Protanopia: return "protanopia";
        case ColourVision::Deuteranopia: return "deuteranopia";
        case ColourVision::Tritanopia: return "tritanopia";
        default: return "typical";
    }
}

Engine::Color AsSeenWith(ColourVision vision, Engine::Color c) {
    static constexpr float Matrices[3][3][3] = {
        {{0.152286f, 1.052583f, -0.204868f}, {0.114503f, 0.786281f, 0.099216f}, {-0.003882f, -0.048116f, 1.051998f}},
        {{0.367322f, 0.860646f, -0.227968f}, {0.280085f, 0.672501f, 0.047413f}, {-0.011820f, 0.042940f, 0.968881f}},
        {{1.255528f, -0.076749f, -0.178779f}, {-0.078411f, 0.930809f, 0.147602f}, {0.004733f, 0.691367f, 0.303900f}},
    };
    if (vision == ColourVision::Typical) return c;
    // Typical is 0 and has returned already, so Protanopia (1) picks matrix 0. The matrices must
    // stay in the enum's order.
    const auto& m = Matrices[static_cast<int>(vision) - 1];
    const float in[3] = {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)};
    float out[3];
    for (int i = 0; i < 3; ++i)
        out[i] = ToGamma(std::clamp(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2], 0.0f, 1.0f));
    return {out[0], out[1], out[2], c.a};
}

}  // namespace Art
