#pragma once
// The overlay's "Daily" button: opens today's daily puzzle (the "Daily" scene). It shows only
// when the game knows the date and the scene exists, once the tutorial's level is done, and not
// inside the daily puzzle itself. It does nothing while a won level's safe opens.
// Inside the daily the same corner holds its "Back" button (`DailyBackButton`): the player leaves
// for the main levels, where they were; leaving is neither a win nor a loss, so the streak stays.
// It takes taps once the daily has been up for `ArmTime`.
#include "Core/UI/UIButton.h"

class DailyButton : public Core::UI::UIButton {
public:
    // Whether the button belongs on the overlay of the scene being built.
    static bool Offered();

protected:
    void DoAction() override;

private:
    bool isClicked_ = false;
};

class DailyBackButton : public Core::UI::UIButton {
public:
    // Seconds of the daily before Back takes a tap: a second tap meant for "Daily", landing where
    // Back now stands, never bounces the player straight out again.
    static constexpr float ArmTime = 3.0f;

    // Whether the scene being built is the daily puzzle, with a way back to the main levels.
    static bool Offered();

protected:
    void DoAction() override;

private:
    bool isClicked_ = false;
};
