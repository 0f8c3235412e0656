#pragma once
// The settings button of the gameplay overlay: opens the settings menu, or closes it.
#include "Core/UI/UIButton.h"

class SettingsButton : public Core::UI::UIButton {
protected:
    void DoAction() override;
};
