/*
 * Saves a toggle's state under the key of the called method, then makes the running game follow.
 * Store writes the value before AssignSettings is called, and the music and the light are
 * refreshed only after Store returns, so each reacts to a value already saved.
 */
#include "Scripts/UI/SettingsMenuToggle.h"

#include "Engine/Store/Store.h"
#include "Scripts/Flow/LevelManager.h"
#include "Scripts/Services/MusicPlayer.h"
#include "Scripts/Services/OptimizationManager.h"
#include "Scripts/Services/SceneLight.h"
#include "Scripts/UI/UIManager.h"

void SettingsMenuToggle::ChangeAudio() { Store(LevelManager::AudioKey); }

void SettingsMenuToggle::ChangeVibration() { Store(LevelManager::VibrationKey); }

void SettingsMenuToggle::ChangeMusic() {
    Store(MusicPlayer::MusicKey);
    if (MusicPlayer::Instance) MusicPlayer::Instance->Refresh();
}

void SettingsMenuToggle::ChangeShadows() {
    Store(OptimizationManager::ShadowsKey);
    if (SceneLight::Current) SceneLight::Current->Apply();
}

void SettingsMenuToggle::Store(const char* key) {
    if (!UIManager::Instance || !toggle) return;
    Engine::Store::SetInt(key, toggle->IsOn() ? 1 : 0);
    if (LevelManager::Instance) LevelManager::Instance->AssignSettings();
}
