#pragma once
// A contact button for the settings menu. It has no behaviour yet: the address is kept for
// when contacting is decided.
#include <string>

#include "Core/UI/UIButton.h"

class ContactUsButton : public Core::UI::UIButton {
public:
    static constexpr const char* PlaceholderAddress = "support@example.com";
    std::string emailAddress = PlaceholderAddress;

protected:
    void DoAction() override {}
};
