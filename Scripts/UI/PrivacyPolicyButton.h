#pragma once
// The privacy button of the settings menu: reports the tap ("button_tapped", with the stage
// within the bundle and the source) and opens the privacy view.
#include "Core/UI/UIButton.h"

class PrivacyPolicyButton : public Core::UI::UIButton {
public:
    static constexpr const char* EventName = "button_tapped";
    static constexpr const char* Source = "privacy_policy_button";

protected:
    void DoAction() override;
};
