#pragma once
// The haptic patterns callers pass to VibrationManager::HapticPlay.
enum class HapticTypes { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, RigidImpact, SoftImpact };
