#include "Scenes/Art/ColorSpace.h"

#include <algorithm>
#include <cmath>

namespace Art {

namespace {

constexpr float WhiteX = 0.95047f, WhiteZ = 1.08883f;
constexpr float Epsilon = 216.0f / 24389.0f;
constexpr float Kappa = 24389.0f / 27.0f;

float ToLinear(float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); }
float ToGamma(float v) { return v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1.0f / 2.4f) - 0.055f; }
float F(float t) { return t > Epsilon ? std::cbrt(t) : (Kappa * t + 16.0f) / 116.0f; }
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
    auto channel = [](float v) { return std::clamp(ToGamma(std::clamp(v, 0.0f, 1.0f)), 0.0f, 1.0f); };
    return {channel(r), channel(g), channel(b), alpha};
}

float LabDistance(Engine::Color a, Engine::Color b) { return glm::distance(ToLab(a), ToLab(b)); }

float LabHue(Engine::Color c) {
    const Engine::Vec3 lab = ToLab(c);
    const float degrees = std::atan2(lab.z, lab.y) * 180.0f / 3.14159265f;
    return degrees < 0 ? degrees + 360.0f : degrees;
}

}  // namespace Art
