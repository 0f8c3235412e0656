#pragma once
// "Tap to continue" on the lose screen: the lost level counts as completed (reported, counters
// and position advanced) and the next level loads. With ads removed the position stays and the
// same level loads again.
#include "Core/UI/UIButton.h"

class LevelFailTapToContinueButton : public Core::UI::UIButton {
protected:
    void DoAction() override;
};
