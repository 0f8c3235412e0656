/*
 * Keeps one live instance and tallies haptic requests; a heavy impact raises both counters.
 */
#include "Scripts/Services/VibrationManager.h"

#include "Core/Patterns/ClaimInstance.h"

Engine::Ref<VibrationManager> VibrationManager::Instance;

void VibrationManager::OnCreate() { MakeSingleton(); }

void VibrationManager::MakeSingleton() { Core::Patterns::ClaimInstance(Instance, *this); }

void VibrationManager::HapticPlay(HapticTypes kind) {
    ++requestCount;
    if (kind == HapticTypes::HeavyImpact) ++heavyRequestCount;
}

// Finishes at once, without waiting for the given time.
Engine::Routine VibrationManager::Medium(float) { co_return; }
