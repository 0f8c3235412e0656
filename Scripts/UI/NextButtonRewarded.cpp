/*
 * Holds two routines that only wait, 1 s and 0.5 s, granting nothing, and one that sends five
 * light pulses 0.05 s apart.
 */
#include "Scripts/UI/NextButtonRewarded.h"

#include "Scripts/Services/VibrationManager.h"

using namespace Engine;

Routine NextButtonRewarded::MoveToNextLevel() { co_await WaitSeconds{MoveDelay}; }

Routine NextButtonRewarded::GiveRewardsInTime() { co_await WaitSeconds{RewardDelay}; }

Routine NextButtonRewarded::PlayHaptic() {
    for (int left = HapticPulses; left > 0; --left) {
        VibrationManager::Pulse(HapticTypes::LightImpact);
        co_await WaitSeconds{HapticPulseGap};
    }
}
