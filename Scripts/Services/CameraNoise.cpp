/*
 * Adds a fresh noise offset to the local position in each late update, after removing the previous
 * one.
 */
#include "Scripts/Services/CameraNoise.h"

#include <cmath>

#include "Engine/Scene/Transform.h"
#include "Engine/Time/Time.h"

using namespace Engine;

namespace {
// Smooth noise from a few incommensurate sines: no repeating pattern a player would notice.
float Wobble(double t, double seed) {
    // The weights 1 + 0.6 + 0.3 sum to 1.9, so the result stays within -1 to 1.
    return static_cast<float>((std::sin(t * 1.0 + seed) + std::sin(t * 2.31 + seed * 1.7) * 0.6 +
                               std::sin(t * 4.13 + seed * 0.3) * 0.3) / 1.9);
}
}  // namespace

void CameraNoise::TakeBack() {
    GetTransform().localPosition -= offset_;
    offset_ = Vec3(0.0f);
}

void CameraNoise::OnLateUpdate() {
    // Without this, offsets would pile up and the camera would drift.
    TakeBack();
    if (amplitudeGain <= 0.0f) return;
    phase_ += Time::Delta() * frequency * frequencyGain * 2.0 * Pi;
    const Transform& t = GetTransform();
    const float reach = amplitude * amplitudeGain;
    offset_ = t.Right() * (Wobble(phase_, 0.0) * reach) + t.Up() * (Wobble(phase_, 5.0) * reach);
    GetTransform().localPosition += offset_;
}

// No late update follows to remove the last offset, so it is taken back here.
void CameraNoise::OnDisable() { TakeBack(); }
