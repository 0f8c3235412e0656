#pragma once
// A switch of the settings menu. The scene wires the toggle's value change to ChangeAudio or
// ChangeVibration (or ChangeMusic), which store the new value (1 on, 0 off) and have the level manager read
// both switches again; the next sound request already follows it.
//
//   toggle->onValueChanged.AddListener([s = settingsToggle](bool) { s->ChangeAudio(); });
#include "Engine/Scene/Component.h"
#include "Engine/UI/Controls.h"

class SettingsMenuToggle : public Engine::Component {
public:
    Engine::Ref<Engine::Toggle> toggle;

    void ChangeAudio();
    void ChangeVibration();
    void ChangeMusic();  // "isMusic", and the music follows at once
    void ChangeShadows();  // "isShadows", and the scene's light follows at once

private:
    void Store(const char* key);
};
